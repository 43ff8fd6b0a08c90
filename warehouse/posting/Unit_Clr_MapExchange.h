#pragma once

// The send and receive actions of the warehouse account map windows, over the maps' exchange in the twin
// (Unit_Clr_MapExchangeData: the files, their checks and the rows taken).

#include "posting/Unit_Clr_MapExchangeData.h"

class QWidget;

// The send and receive actions of a map window, each with its file dialog and result list.
void pSendMap(MapKind kind, QWidget *parent);
bool pReceiveMap(MapKind kind, QWidget *parent);
