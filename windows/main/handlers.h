// The handlers of MainWindow: its life cycle and marquee, the two text tools, the guards of the
// information texts, the news buttons and the contact and rights notices.
#pragma once

#include "core/values.h"

namespace guild::mainwindow {

HandlerResult created(EventArgs args);
HandlerResult marqueeStep(EventArgs args);
HandlerResult exitQuestion(EventArgs args);

HandlerResult nicknameGeneration(EventArgs args);
HandlerResult signatureGeneration(EventArgs args);

HandlerResult enableRestore(EventArgs args);
HandlerResult restore(EventArgs args);
HandlerResult eject(EventArgs args);

HandlerResult moreNews(EventArgs args);
HandlerResult contactNotice(EventArgs args);
HandlerResult rightsNotice(EventArgs args);

}  // namespace guild::mainwindow
