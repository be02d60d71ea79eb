/*
 * Gathers the launcher, main and update windows' definitions, in that order, into one list of form
 * data read through one reader.
 */
#include "windows/form_data.h"

#include "windows/launcher/launcher_form.h"
#include "windows/main/main_form.h"
#include "windows/update/update_form.h"

namespace guild {

FormData readFormData(FormReader& reader) {
  FormData forms;
  forms.push_back(readLauncherForm(reader));
  forms.push_back(readMainForm(reader));
  forms.push_back(readUpdateForm(reader));
  return forms;
}

}  // namespace guild
