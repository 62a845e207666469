# The program with the shipped dictionary linked in: a common word, one of
# its inflected forms, and the search box title's key counts.
source "$(dirname "$0")/harness.sh"
e2e_start "$1" 120 40

e2e_wait_row 0 '^┌ vortelo [1-9][0-9]* · [1-9][0-9]* · ctrl\+l: legal '
e2e_type "talo"
e2e_wait_row 4 '^│> talo +│'
e2e_wait_for "house"
e2e_type "ssa"
e2e_wait_for "talossa  ~> talo" "house"
e2e_keys Escape
e2e_wait_exit 0
