#include "platform/module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <fstream>
#include <map>
#include <memory>

namespace platform {

std::string program_folder() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath().toStdString();
    return QFileInfo(QFile::symLinkTarget("/proc/self/exe")).absolutePath().toStdString();
}

void* program_module_symbol(const std::string& folder, const std::string& file, const char* symbol,
                            std::string* error) {
    static std::map<std::string, std::unique_ptr<QLibrary>> loaded;
    const QString dir = QString::fromStdString(folder.empty() ? program_folder() : folder);
    // An absolute path: the loader's search path (and the working folder) never chooses the library.
    const QString path = QDir(dir).absoluteFilePath(QString::fromStdString(file));
    auto& lib = loaded[path.toStdString()];
    if (!lib) {
        lib = std::make_unique<QLibrary>(path);
        lib->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    }
    if (!lib->isLoaded() && !lib->load()) {
        if (error) *error = lib->errorString().toStdString();
        return nullptr;
    }
    void* address = reinterpret_cast<void*>(lib->resolve(symbol));
    if (!address && error) *error = lib->errorString().toStdString();
    return address;
}

void prepare_gl_sharing() {
    // Set only now: the application would otherwise bring up a GL context (and its software stack)
    // at every start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

bool library_mapped(const std::string& part) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const auto slash = line.rfind('/');
        if (slash != std::string::npos && line.find(part, slash) != std::string::npos) return true;
    }
    return false;
}

}  // namespace platform
