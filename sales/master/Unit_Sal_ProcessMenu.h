#pragma once

// The sales menu's process items: the company's processes whose documents the session's user may view
// (a view right on any form of the process, Sal.Tbl_ProcessAccess; every process for a process
// administrator), each once, ordered by code; an item opens the process window. Registered as the
// ISalesProcessMenu service with the windows of sale processes (pRegisterSalProcessForms).

#include "data/Services.h"

class TSal_ProcessMenu : public ISalesProcessMenu
{
public:
    QList<SaleProcess> fViewableProcesses() override;
    void pOpenProcess(const QString &Caption, int Process, QWidget *owner) override;
};

void pRegisterSalProcessForms();
