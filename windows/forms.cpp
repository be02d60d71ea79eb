/*
 * Builds form data holding only the launcher window's definition, read through the reader.
 */
#include "windows/forms.h"

#include "windows/launcher/launcher_form.h"

namespace guild {

FormData readFormData(FormReader& reader) {
  FormData forms;
  forms.push_back(readLauncherForm(reader));
  return forms;
}

}  // namespace guild
