# Sourced by the sanitizer and fuzz scripts (and by hand before running ctest in build-asan):
# the sanitizers' settings, with the suppressions for leaks inside system libraries.
_here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:report_error_type=1"
export LSAN_OPTIONS="suppressions=$_here/tests/lsan.supp:print_suppressions=0"
unset _here
