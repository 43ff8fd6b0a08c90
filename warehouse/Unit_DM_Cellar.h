#pragma once

// The warehouse data module: the lists of inventory kinds, warehouses, items and units of measure that the
// forms of many modules reopen and read, each for the session's company. Created at start with the other
// data modules (the hooks "TDM_Cellar.Create" and ".Free"). A refresh shows the standard SQL-error message
// on failure and returns false, the list then closed.

#include "data/DataSet.h"

class TDM_Cellar
{
public:
    TDM_Cellar();
    ~TDM_Cellar();
    TDM_Cellar(const TDM_Cellar &) = delete;
    TDM_Cellar &operator=(const TDM_Cellar &) = delete;

    DataSet ADO_DefineCellarKind;
    DataSet ADO_DefineCellar;
    DataSet ADO_DefineObject;
    DataSet ADO_DefineScruple;

    bool CADO_DefineCellarKind();
    // The warehouses that hold at least one inventory kind whose code is like the pattern ("%%" for all).
    bool CADO_DefineCellar(const QString &codeKind);
    // Items are many: the list is read a screen at a time.
    bool CADO_DefineObject();
    bool CADO_DefineScruple();
};

// The newest data module; one is made at the first use when none exists.
TDM_Cellar &DM_Cellar();
void pRegisterCellarHooks();

// The caption of a measure of a unit (IndexMeasure 0-4); empty for the "no unit" row.
QString fMeasureCaption(int indexMeasure);
