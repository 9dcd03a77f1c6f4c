#pragma once
#include <string>
#include <vector>

// Every record of the program's folders by name, with a way to tell whether it holds its value from
// before start-up. Records have no comparison of their own: a record is moved to one fixed place,
// read byte by byte and moved back; only the bytes that a fresh record of its type always has (not
// padding, not the unused end of a short text, not addresses of memory it owns) are compared.
struct ProgramRecord {
    std::string name;
    // The record's bytes as they stand at its fixed place.
    std::vector<unsigned char> (*bytes)();
    // Which of them a fresh record of the type always has the same.
    std::vector<bool> (*meaningful)();
};

const std::vector<ProgramRecord>& program_records();

// The records' values before any test ran, taken once when the test program starts.
const std::vector<std::vector<unsigned char>>& fresh_record_bytes();
// The names of the records that no longer hold their fresh value.
std::vector<std::string> records_not_fresh();
