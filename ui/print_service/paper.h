// The paper a printer holds, as its queue, the user's lpoptions or the
// system state it; on the print worker's thread.
#pragma once

#include <optional>

#include "page_pdf.h"

namespace vitayear::ui {

class ServerLink;
struct Destination;

// The media the user's lpoptions name, else the queue's default, else the
// system's paper for a queue that states none.
Paper ChoosePaper(ServerLink& link, const Destination& printer);

// The printer's smallest paper that takes the page at kSmallestPaperScale or more.
std::optional<Paper> SmallestPaperThatFits(ServerLink& link, const Destination& printer);

}  // namespace vitayear::ui
