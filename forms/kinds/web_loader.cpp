#include "forms/kinds/web_loader.h"

#include <QCoreApplication>
#include <QLibrary>

namespace guild {

Control* createHtmlViewer(const ElementDefinition& definition, QWidget* parent,
                          const ControlContext& context) {
  static const CreateControl create = [] {
    // Beside the executable when installed or built; by the loader's own search otherwise.
    QLibrary library(QCoreApplication::applicationDirPath() + QStringLiteral("/guild_web"));
    if (!library.load()) library.setFileName(QStringLiteral("guild_web"));
    return reinterpret_cast<CreateControl>(library.resolve("guildCreateHtmlViewer"));
  }();
  return create ? create(definition, parent, context) : nullptr;
}

}  // namespace guild
