# The fuzz targets, each from NAME.cpp with its seeds in corpus/ under NAME less "_fuzzer": read by
# the fuzz project, which builds them, and by the main build, which runs them in CTest.
set(VORDALE_FUZZ_TARGETS load_world_fuzzer profile_fuzzer recovery_copy_fuzzer session_fuzzer)
