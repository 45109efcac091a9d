// What the print system (CUPS) says of a printer's queue and of a job sent to it. Qt's printer
// hands the job to the print system and keeps no word of its answer: a queue that refuses jobs,
// or one removed meanwhile, would leave the job lost without a trace.
#pragma once

#include <string>

#include "platform/MessageText.h"

// Why the queue of the printer `name` (as Qt names it: "queue" or "queue/instance") takes no
// job now: it does not exist, or it does not accept jobs; empty when it takes jobs or the print
// system cannot be asked.
// Asking also makes the print system's last answer in this thread one about the queue, which
// JobRefusal reads after the job.
CMessageText QueueRefusal(const std::string& name);

// After Qt's printer has sent a job to the printer `name` from this thread (QueueRefusal asked
// before it): the print system's reason where it refused the job, empty where it took it.
CMessageText JobRefusal(const std::string& name);
