# The guild's own values, fixed at build time. Change them with -D on the first configure,
# for example: cmake --preset release -DOwnerQqNumber=1234567890
set(OwnerQqNumber "3076549812" CACHE STRING "The owner's QQ number (an even number of digits)")
set(QqGroupNumber "563214789" CACHE STRING "The guild's official QQ group")
set(ChannelId "53688" CACHE STRING "The guild's YY channel id")
set(OwnerWechatId "mochuan_studio" CACHE STRING "The owner's WeChat id")
set(RightsNotice "墨川工作室版权所有" CACHE STRING "The rights notice of the status bar")

set(NewsListUrl "http://xw.qq.com/s/MEDIANEWSLIST?chlid=news_news_top" CACHE STRING "News list page")
set(OwnerContactUrl "http://wpa.qq.com/email/stop/email_stop.html?qq=${OwnerQqNumber}&sig=6f1c2b8e4d7a9f03c5e18b2d4a6f0c9e7b3d5a1f8c2e4b6d&tttt=1"
    CACHE STRING "The owner's QQ contact page")
set(UpdatePageUrl "http://url.cn/5Lanqi1" CACHE STRING "Short link to the update page")
set(ChannelPageUrl "http://m.yy.com/${ChannelId}/" CACHE STRING "The guild channel's page on YY's mobile site")
set(QzoneMainUrl "http://user.qzone.qq.com/${OwnerQqNumber}/main" CACHE STRING "The owner's Qzone main page")
set(QzoneBoardUrl "http://user.qzone.qq.com/${OwnerQqNumber}/334" CACHE STRING "The owner's Qzone feedback page")
set(VideoChannelUrl "http://v.qq.com/vplus/lanqi" CACHE STRING "The guild's video channel")
set(ScreenshotsUrl "https://lanqi.example/screenshots" CACHE STRING
    "Where the package's description finds the launcher's and main window's screenshots")
set(TribeUrl "http://buluo.qq.com/mobile/barindex.html?_bid=128&_wv=1027&bid=312345" CACHE STRING "The guild's QQ interest tribe")

# The marquee cuts the announcement two bytes at a time; an odd digit count would split a character.
if(NOT OwnerQqNumber MATCHES "^([0-9][0-9])+$")
  message(FATAL_ERROR "OwnerQqNumber must be made of an even number of digits (it is \"${OwnerQqNumber}\"): "
                      "the scrolling announcement moves two bytes per step.")
endif()

set(_guild_addresses NewsListUrl OwnerContactUrl UpdatePageUrl ChannelPageUrl QzoneMainUrl QzoneBoardUrl
    VideoChannelUrl TribeUrl)
# The program's values; the package's description also names where its screenshots are.
set(_guild_values OwnerQqNumber QqGroupNumber ChannelId OwnerWechatId RightsNotice ${_guild_addresses})
list(APPEND _guild_addresses ScreenshotsUrl)

# Each value goes into the program's texts on one line, as GBK; the addresses go to browsers.
set(_guild_value_lines "")
foreach(_name IN LISTS _guild_values ITEMS ScreenshotsUrl)
  if("${${_name}}" MATCHES "[\r\n]")
    message(FATAL_ERROR "${_name} contains a line break: a value of the program is one line of text.")
  endif()
  string(APPEND _guild_value_lines "${_name}=${${_name}}\n")
endforeach()
foreach(_name IN LISTS _guild_addresses)
  if(NOT "${${_name}}" MATCHES "^[Hh][Tt][Tt][Pp][Ss]?://[^ \t]+$")
    message(FATAL_ERROR "${_name} must be an http or https address (it is \"${${_name}}\").")
  endif()
endforeach()
# The program's own conversion says which values GBK cannot encode; checked again only when they change.
string(SHA1 _guild_values_hash "${_guild_value_lines}")
if(NOT GUILD_CHECKED_VALUES STREQUAL _guild_values_hash)
  set(_guild_check_dir "${CMAKE_BINARY_DIR}/value_check")
  file(WRITE "${_guild_check_dir}/values.txt" "${_guild_value_lines}")
  try_run(_guild_check_run _guild_check_built "${_guild_check_dir}"
    SOURCES "${CMAKE_CURRENT_LIST_DIR}/check_values.cpp" ${GUILD_TEXT_SOURCES}
    CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${CMAKE_SOURCE_DIR}"
    LINK_LIBRARIES Qt6::Core
    CXX_STANDARD 20
    COMPILE_OUTPUT_VARIABLE _guild_check_compiled
    RUN_OUTPUT_VARIABLE _guild_not_gbk
    ARGS "${_guild_check_dir}/values.txt")
  if(NOT _guild_check_built OR NOT _guild_check_run EQUAL 0)
    message(FATAL_ERROR "The check of the guild's values could not run:\n${_guild_check_compiled}")
  endif()
  string(STRIP "${_guild_not_gbk}" _guild_not_gbk)
  if(_guild_not_gbk)
    string(REPLACE "\n" ", " _guild_not_gbk "${_guild_not_gbk}")
    message(FATAL_ERROR "${_guild_not_gbk}: a character of this value has no GBK code; the program keeps its "
                        "texts in GBK. Write it with characters of GBK.")
  endif()
  set(GUILD_CHECKED_VALUES "${_guild_values_hash}" CACHE INTERNAL "The guild's values last found sound")
endif()

set(GUILD_CONFIG_LINES "")
foreach(_name IN LISTS _guild_values)
  string(REPLACE "\\" "\\\\" _value "${${_name}}")
  string(REPLACE "\"" "\\\"" _value "${_value}")
  string(APPEND GUILD_CONFIG_LINES "inline constexpr std::string_view k${_name} = \"${_value}\";\n")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/config.h.in ${CMAKE_BINARY_DIR}/generated/config.h @ONLY)
