# Clicks: a list row, a link in the entry, the entry title, a scrolled list.
source "$(dirname "$0")/harness.sh"
e2e_start "$1" 100 40

e2e_wait_for " matches "
e2e_type "k"
# Matches from row 4: kala, kalastaa, kissa, koira.
e2e_wait_for "kissa" "koira" "fish"
e2e_click 3 6
e2e_wait_for "cat" "not a koira"

# The linked word in the entry pane (right of the left column) searches it.
read -r col row < <(e2e_find "koira" 41)
e2e_click "$((col + 2))" "$row"
e2e_wait_for "> koira" "dog"
e2e_wait_gone "not a koira"

# The entry pane's top border switches the fullscreen entry on and off.
e2e_click 50 0
e2e_wait_for " entry (ctrl+f, click here, enter, or type to return) "
e2e_click 50 3
e2e_wait_for " entry (ctrl+f or click here to fullscreen) " " matches "

# A list drawn scrolled: with item 25 selected, 20 rows show items 6 to 25.
e2e_keys BSpace BSpace BSpace BSpace BSpace
e2e_wait_row 1 '^│> +│'
e2e_type "sana"
e2e_wait_for "sana00" "word number 0"
e2e_keys Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down \
  Down Down Down Down Down Down Down Down
e2e_wait_for "word number 25"
e2e_wait_row 4 '^│  sana06 '
e2e_click 3 4
e2e_wait_for "word number 6"
# Item 6 is in view from the top, so the list is drawn from item 0 again.
e2e_wait_row 4 '^│  sana00 '
e2e_click 3 23
e2e_wait_for "word number 19"

# The wheel scrolls the entry pane without changing the selection.
e2e_type $'\e[<65;60;10M'
e2e_type $'\e[<64;60;10M'
e2e_wait_for "word number 19"

e2e_keys Escape
e2e_wait_exit 0
