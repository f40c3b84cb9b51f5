# Fails when a file of the kinematics includes drawing code: the planner and its solver steps read
# only the model, and the millimetre types and the quadrant arctangent are all they take from the
# surface. Run as cmake -DSOURCE_DIR=<tree> -P check-kinematics.cmake, at every build.
file(GLOB_RECURSE files ${SOURCE_DIR}/src/gear/kinematics/*.cpp ${SOURCE_DIR}/src/gear/kinematics/*.h)
set(drawing "")
foreach(file ${files})
  file(STRINGS ${file} includes REGEX "^#include")
  foreach(line ${includes})
    if(line MATCHES "[<\"](Q[A-Za-z]*|surface/|platform/(Canvas|Control|Printer)|gear/[A-Za-z]*Paint)"
       AND NOT line MATCHES "\"surface/(MMTypes|QuadrantAngle)\\.h\"")
      string(APPEND drawing "\n  ${file}: ${line}")
    endif()
  endforeach()
endforeach()
if(drawing)
  message(FATAL_ERROR "The kinematics include drawing code:${drawing}")
endif()
