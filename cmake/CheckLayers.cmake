# Fails when a source includes from a layer above its own. Run with -DROOT=<project root>.
# Layers, lowest first: engine/core, the other engine rooms, game/core, the rest of game, frontend, app.
set(rules
  "engine/core|engine/(audio|ui|physics|scene|control|tools)/|game/|frontend/|app/"
  "engine|game/|frontend/|app/"
  "game/core|game/(services|economy|entities|quests|ui|scenes|ads)/|frontend/|app/"
  "game|frontend/|app/"
  "frontend|game/|app/"
  "tests/engine|game/|frontend/|app/"
  "tests/frontend|game/|app/"
)
set(faults "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(POP_FRONT parts folder)
  list(JOIN parts "|" above)
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${above})")
    foreach(line IN LISTS includes)
      file(RELATIVE_PATH shown "${ROOT}" "${source}")
      string(STRIP "${line}" line)
      list(APPEND faults "${shown} (${folder}) reaches up: ${line}")
    endforeach()
  endforeach()
endforeach()
if(faults)
  list(REMOVE_DUPLICATES faults)
  list(JOIN faults "\n  " shown)
  message(FATAL_ERROR "Includes against the layers:\n  ${shown}")
endif()
