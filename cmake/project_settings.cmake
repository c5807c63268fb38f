# The settings every target of the project is built with: included by the main build and by the
# fuzz sub-build (fuzz/CMakeLists.txt), so a setting added here reaches both.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

add_compile_options(-Wall -Wextra)
