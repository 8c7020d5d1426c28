# The release, read from the Debian files that record it, so that each fact is written once:
# the top entry of debian/changelog gives the version and the release date (a release is one
# `dch` entry), debian/control the maintainer and the home page. Sets IRONMAW_VERSION,
# IRONMAW_RELEASE_DATE (YYYY-MM-DD), IRONMAW_MAINTAINER and IRONMAW_HOMEPAGE.

set(release_changelog ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
set(release_control ${CMAKE_CURRENT_LIST_DIR}/../debian/control)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${release_changelog}
                                                               ${release_control})

file(STRINGS ${release_changelog} release_heading LIMIT_COUNT 1)
# The version without a Debian revision: "1.2" of "ironmaw (1.2-1) unstable; ...".
if(NOT release_heading MATCHES "^ironmaw \\(([0-9]+(\\.[0-9]+)*)[^)]*\\)")
  message(FATAL_ERROR "debian/changelog: no version in its first line: ${release_heading}")
endif()
set(IRONMAW_VERSION ${CMAKE_MATCH_1})

# The top entry's trailer: " -- NAME <ADDRESS>  Thu, 24 Dec 2026 18:00:00 +0000".
file(STRINGS ${release_changelog} release_trailers REGEX "^ -- ")
list(GET release_trailers 0 release_trailer)
if(NOT release_trailer MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "debian/changelog: no date in the top entry: ${release_trailer}")
endif()
set(release_day ${CMAKE_MATCH_1})
set(release_year ${CMAKE_MATCH_3})
set(release_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND release_months ${CMAKE_MATCH_2} release_month)
math(EXPR release_month "${release_month} + 1")
string(LENGTH "${release_day}" release_day_digits)
if(release_day_digits EQUAL 1)
  set(release_day 0${release_day})
endif()
if(release_month LESS 10)
  set(release_month 0${release_month})
endif()
set(IRONMAW_RELEASE_DATE ${release_year}-${release_month}-${release_day})

foreach(field Maintainer Homepage)
  file(STRINGS ${release_control} release_line REGEX "^${field}: " LIMIT_COUNT 1)
  if(NOT release_line)
    message(FATAL_ERROR "debian/control: no ${field} field")
  endif()
  string(REGEX REPLACE "^${field}: *" "" release_value "${release_line}")
  string(TOUPPER ${field} release_name)
  set(IRONMAW_${release_name} "${release_value}")
endforeach()
