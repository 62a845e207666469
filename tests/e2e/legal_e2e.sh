# The documents viewer: Ctrl+L, Tab through the four documents, Esc.
source "$(dirname "$0")/harness.sh"
e2e_start "$1" 100 40

e2e_wait_for " matches "
e2e_keys C-l
e2e_wait_for " Vortelo License Agreement  ·  Tab: next document  ·  Esc: close "
e2e_wait_gone " matches "
for title in "Privacy Policy" "Attribution and Data Sources" "Verifying Your Download" \
  "Vortelo License Agreement"; do
  e2e_keys Tab
  e2e_wait_for " $title  ·  Tab: next document  ·  Esc: close "
done

# Down scrolls the document by a line; the first Esc only closes it.
e2e_wait_row 1 '^│Vortelo License Agreement'
e2e_keys Down
e2e_wait_row 1 '^│==='
e2e_keys Escape
e2e_wait_for " matches "
e2e_keys Escape
e2e_wait_exit 0
