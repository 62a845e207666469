# Who ships this build of Vortelo. These details are printed in the legal
# documents built into the program (licence, privacy policy, verification),
# so whoever publishes a build fills them in here or passes them to cmake
# (-DVORTELO_MAKER_NAME=...). An empty value is shown as not stated (or, for
# the business identifier, "none") rather than invented.
set(VORTELO_MAKER_NAME "The Vortelo project" CACHE STRING "Name of the maker of this build")
set(VORTELO_MAKER_COUNTRY "" CACHE STRING "Country of the maker")
set(VORTELO_MAKER_BUSINESS_ID "" CACHE STRING "Business identifier of the maker")
set(VORTELO_MAKER_CONTACT "" CACHE STRING "Contact address (e-mail) of the maker")
# Naming a web site states, in the privacy policy, that it is static files
# served by a hosting provider with standard request logs and no analytics,
# cookies or outside scripts; the public key is then fetched from
# <site>/vortelo.pub. No trailing slash.
set(VORTELO_MAKER_WEBSITE "" CACHE STRING "Web site of the maker, e.g. https://example.org")
# The minisign public key that signs published executables. Only the public
# key ever belongs in the source tree.
set(VORTELO_SIGNING_KEY_FILE "${PROJECT_SOURCE_DIR}/keys/vortelo.pub"
    CACHE FILEPATH "minisign public key printed in the verification document")
