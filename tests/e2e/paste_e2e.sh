# A 100 KB paste arrives as 100,000 key presses. It is handled in moments,
# not minutes, and the search box still shows the front of the query.
source "$(dirname "$0")/harness.sh"
e2e_start "$1" 100 40
e2e_wait_for " matches "

# paste_all COUNT BYTE WHAT: pastes COUNT times BYTE, then Ctrl+L, which
# opens the documents viewer only once every byte before it is handled.
paste_all() {
  head -c "$1" /dev/zero | tr '\0' "$2" >"$E2E_DIR/paste.txt"
  printf '\014' >>"$E2E_DIR/paste.txt"
  local start=$SECONDS
  e2e_paste "$E2E_DIR/paste.txt"
  # A generous deadline: it guards against minutes, it times nothing.
  E2E_DEADLINE=60 e2e_wait_for " Vortelo License Agreement  ·  Tab: next document  ·  Esc: close "
  echo "$3 handled in about $((SECONDS - start)) s"
  e2e_keys Escape
}

paste_all 100000 a "100 KB paste"
e2e_wait_row 1 "^│> a{36}│"

# Deleting all but ten of them again, as pasted Backspace bytes.
paste_all 99990 '\177' "100 KB of Backspace"
e2e_wait_row 1 "^│> a{10} {26}│"

e2e_keys Escape
e2e_wait_exit 0
