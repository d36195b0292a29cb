# Every third-party library comes from Debian (see deps.txt).
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(CURL REQUIRED)

# cpp-httplib ships only its header.
find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
add_library(tavrin_httplib INTERFACE)
target_include_directories(tavrin_httplib SYSTEM INTERFACE ${HTTPLIB_INCLUDE_DIR})
target_compile_definitions(tavrin_httplib INTERFACE CPPHTTPLIB_OPENSSL_SUPPORT)
target_link_libraries(tavrin_httplib INTERFACE OpenSSL::SSL OpenSSL::Crypto Threads::Threads)
