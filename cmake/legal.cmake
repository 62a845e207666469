# The four legal documents: text templates filled with the maker's details
# and the signing key at configure time, then compiled in as constants.
include(${PROJECT_SOURCE_DIR}/maker.cmake)

set(legal_src ${PROJECT_SOURCE_DIR}/lib/model/legal_texts)
set(legal_gen ${CMAKE_CURRENT_BINARY_DIR}/generated)

foreach(var VORTELO_MAKER_NAME VORTELO_MAKER_COUNTRY VORTELO_MAKER_BUSINESS_ID
            VORTELO_MAKER_CONTACT VORTELO_MAKER_WEBSITE)
  if("${${var}}" MATCHES "[\r\n]")
    message(FATAL_ERROR "${var} must be one line")
  endif()
endforeach()
if(VORTELO_MAKER_NAME STREQUAL "")
  message(FATAL_ERROR "VORTELO_MAKER_NAME must not be empty")
endif()

macro(shown_or var fallback)
  if("${${var}}" STREQUAL "")
    set(${var}_TEXT "${fallback}")
  else()
    set(${var}_TEXT "${${var}}")
  endif()
endmacro()
shown_or(VORTELO_MAKER_COUNTRY "not stated")
shown_or(VORTELO_MAKER_BUSINESS_ID "none")
shown_or(VORTELO_MAKER_CONTACT "not stated")

# A minisign public key file: a comment line ending in the key ID, then the
# key in base64.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VORTELO_SIGNING_KEY_FILE})
file(STRINGS ${VORTELO_SIGNING_KEY_FILE} key_lines)
list(LENGTH key_lines key_line_count)
if(NOT key_line_count EQUAL 2)
  message(FATAL_ERROR "${VORTELO_SIGNING_KEY_FILE} is not a minisign public key")
endif()
list(GET key_lines 0 key_comment)
list(GET key_lines 1 VORTELO_SIGNING_KEY)
string(REGEX MATCH "^untrusted comment: minisign public key ([0-9A-F]+)$" id_match
       "${key_comment}")
set(VORTELO_SIGNING_KEY_ID "${CMAKE_MATCH_1}")
string(LENGTH "${VORTELO_SIGNING_KEY_ID}" id_length)
string(LENGTH "${VORTELO_SIGNING_KEY}" key_length)
if(NOT id_length EQUAL 16 OR NOT key_length EQUAL 56
   OR NOT VORTELO_SIGNING_KEY MATCHES "^RW[A-Za-z0-9+/]+$")
  message(FATAL_ERROR "${VORTELO_SIGNING_KEY_FILE} is not a minisign public key")
endif()

# A template's text, filled in, into a variable.
function(fill_template name out_var)
  configure_file(${legal_src}/${name}.txt.in ${legal_gen}/legal/${name}.txt @ONLY)
  file(READ ${legal_gen}/legal/${name}.txt text)
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# A fragment takes the place of one template line, which brings its own line
# feed; configure_file ends every output with one.
function(fill_fragment name out_var)
  fill_template(${name} text)
  string(REGEX REPLACE "\n$" "" text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

if(VORTELO_MAKER_WEBSITE STREQUAL "")
  fill_fragment(privacy_website_none VORTELO_PRIVACY_WEBSITE)
  fill_fragment(verify_key_none VORTELO_KEY_SOURCE)
else()
  fill_fragment(privacy_website_site VORTELO_PRIVACY_WEBSITE)
  fill_fragment(verify_key_site VORTELO_KEY_SOURCE)
endif()
fill_template(license VORTELO_LEGAL_LICENSE)
fill_template(privacy VORTELO_LEGAL_PRIVACY)
fill_template(sources VORTELO_LEGAL_SOURCES)
fill_template(verify VORTELO_LEGAL_VERIFY)

configure_file(${legal_src}/legal_texts.h.in ${legal_gen}/model/legal_texts.h @ONLY)
target_include_directories(vortelo_model PRIVATE ${legal_gen})
