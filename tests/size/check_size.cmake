# cmake -DPROGRAM=FILE -DBUDGET_KIB=N -DEXPECT=within|over -P check_size.cmake
# Fails when the program's size is not on the expected side of the budget.
if(NOT EXISTS "${PROGRAM}")
  message(FATAL_ERROR "${PROGRAM} is not there")
endif()
file(SIZE "${PROGRAM}" size)
math(EXPR budget "${BUDGET_KIB} * 1024")
get_filename_component(name "${PROGRAM}" NAME)
if(EXPECT STREQUAL "within")
  if(size GREATER budget)
    message(FATAL_ERROR "${name} is ${size} bytes, past its budget of ${budget} (${BUDGET_KIB} KiB): "
      "look for iostreams, locales or std::filesystem pulled in by a new call")
  endif()
  message(STATUS "${name}: ${size} bytes of ${budget}")
elseif(EXPECT STREQUAL "over")
  if(NOT size GREATER budget)
    message(FATAL_ERROR "${name} is ${size} bytes, within the budget of ${budget} although a call into "
      "std::filesystem was planted in it: the budget would not catch that call")
  endif()
  message(STATUS "${name}: ${size} bytes, past the budget of ${budget} as it must be")
else()
  message(FATAL_ERROR "EXPECT must be within or over, not '${EXPECT}'")
endif()
