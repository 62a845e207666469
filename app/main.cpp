#include "app/exit_status.h"
#include "app/run_main.h"

// Command-line arguments are ignored.
int main() {
  return vortelo::exit_status(vortelo::run_main());
}
