# Locates V8 as shipped by Debian's libnode (Node 18): installed system-wide by
# libnode-dev, or unpacked into build-deps/ by platform/js/setup.sh on machines
# whose own Node comes from elsewhere. A system /usr/include/node alone is not
# enough: another Node's headers may sit there without libnode.so.108 beside them.
set(_tavrin_node_system_lib /usr/lib/x86_64-linux-gnu/libnode.so.108)
set(_tavrin_node_local_root ${PROJECT_SOURCE_DIR}/build-deps/libnode/root/usr)

if(EXISTS ${_tavrin_node_system_lib} AND EXISTS /usr/include/node/node.h)
  set(TAVRIN_NODE_INCLUDE_DIR /usr/include/node)
  set(TAVRIN_V8_EXTRA_INCLUDE_DIR /usr/include/nodejs/deps/v8/include)
  set(TAVRIN_NODE_LIBRARY ${_tavrin_node_system_lib})
  set(TAVRIN_NODE_RPATH "")
elseif(EXISTS ${_tavrin_node_local_root}/include/node/node.h
       AND EXISTS ${_tavrin_node_local_root}/lib/x86_64-linux-gnu/libnode.so)
  set(TAVRIN_NODE_INCLUDE_DIR ${_tavrin_node_local_root}/include/node)
  set(TAVRIN_V8_EXTRA_INCLUDE_DIR ${_tavrin_node_local_root}/include/nodejs/deps/v8/include)
  set(TAVRIN_NODE_LIBRARY ${_tavrin_node_local_root}/lib/x86_64-linux-gnu/libnode.so)
  set(TAVRIN_NODE_RPATH ${_tavrin_node_local_root}/lib/x86_64-linux-gnu)
else()
  message(FATAL_ERROR
    "libnode (V8) not found. Run `bash platform/js/setup.sh ${PROJECT_SOURCE_DIR}` as root "
    "(or `./dev setup`), which installs or unpacks Debian's libnode108 and libnode-dev.")
endif()

# node's own include folder leaves out some of V8's headers (the fast API
# calls among them); libnode-dev ships V8's whole folder beside it.
if(NOT EXISTS ${TAVRIN_V8_EXTRA_INCLUDE_DIR}/v8-fast-api-calls.h)
  message(FATAL_ERROR "V8's v8-fast-api-calls.h not found in ${TAVRIN_V8_EXTRA_INCLUDE_DIR} (libnode-dev)")
endif()

find_path(TAVRIN_UV_INCLUDE_DIR uv.h REQUIRED)

add_library(tavrin_libnode INTERFACE)
target_include_directories(tavrin_libnode SYSTEM INTERFACE ${TAVRIN_NODE_INCLUDE_DIR} ${TAVRIN_V8_EXTRA_INCLUDE_DIR}
                           ${TAVRIN_UV_INCLUDE_DIR})
# The library itself carries node's and V8's symbols; libuv comes with it.
target_link_libraries(tavrin_libnode INTERFACE ${TAVRIN_NODE_LIBRARY} Threads::Threads)
if(TAVRIN_NODE_RPATH)
  # Executables find the unpacked library without LD_LIBRARY_PATH.
  target_link_options(tavrin_libnode INTERFACE "LINKER:-rpath,${TAVRIN_NODE_RPATH}")
endif()
find_library(TAVRIN_UV_LIBRARY uv REQUIRED)
target_link_libraries(tavrin_libnode INTERFACE ${TAVRIN_UV_LIBRARY})
if(TAVRIN_SANITIZE)
  # libnode is built without RTTI: the vptr check would need type information
  # the library does not have, so code using its classes cannot link with it.
  target_compile_options(tavrin_libnode INTERFACE -fno-sanitize=vptr)
endif()
