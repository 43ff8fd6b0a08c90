#pragma once

// Offers the cost-accounting module to the layers below at start-up: its windows under their class names,
// which the cost-accounting menu of the shell opens through the registry, the entry of the driver values'
// mode, the standard-period window's calendar ("TForm_Cos_Calender.pShowPeriod": owner, period), the rate
// window's transfer from cost accounting ("TForm_Cos_SetRateCostInCellar.pShow": owner, standard rates) and
// its breakdown by cost type ("TForm_Cos_SetRateCostInCellar.pCalcFactors": owner, period, type keys), and
// the check production's tree asks before a making method goes ("TForm_Cos_Main.fMethodInUse": product,
// method; true when costing keeps a station product of it).
void pRegisterCostingModule();
