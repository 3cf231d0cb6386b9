// termin: runs at log-on, ages the calendar and shows what falls due, then ends.
#include <dlfcn.h>

#include <cstdio>

#include "platform/base/app_folder.h"
#include "termin/calendar_glance.h"
#include "termin/reminder_module.h"

int main(int argc, char** argv) {
  using namespace werkbank::termin;
  const std::string programs = werkbank::platform::RunningProgramFolder();
  const CalendarFile file = ReadCalendarFile(werkbank::platform::ChooseAppFolder(programs));
  if (file.readable && LookAtCalendarContent(file.content, LocalToday()) != CalendarWork::Some) return 0;

  // The rest of the program, Qt with it, comes from the module beside the program.
  const std::string modulePath = programs + '/' + kTerminModuleFile;
  void* module = ::dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
  const auto run = module ? reinterpret_cast<RunTerminFunction>(::dlsym(module, kTerminModuleEntry)) : nullptr;
  if (!run) {
    std::fprintf(stderr, "termin: %s\n", ::dlerror());
    return 1;
  }
  return run(&argc, argv);
}
