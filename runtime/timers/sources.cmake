# Timer service, value options, object pools, the paced queue and curves.
target_sources(tavrin_runtime PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../curve/keyframe_curve.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../pools/pool_log.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../pools/pool_config.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../pools/pool_spawn_scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../pools/game_object_cache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../pools/pool_managers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ease.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timer_option_base.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timer_option_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timer_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../queue/queue_executor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../queue/test_queue_executor.cpp)
