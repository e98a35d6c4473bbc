#pragma once
#include "core/store/StoreContext.h"
#include "core/ticket/SignatureCapture.h"
#include "core/ticket/Ticket.h"

// The ticket layer of a session (see BaseContext): the current ticket and the two signature
// pads of the signing page.
class TicketContext : public StoreContext {
public:
    using StoreContext::StoreContext;

    Ticket ticket;
    SignaturePads pads;

protected:
    ~TicketContext() = default;
};
