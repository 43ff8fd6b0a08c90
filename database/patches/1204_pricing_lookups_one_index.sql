-- A row's valuations and a valuation's layer records are looked up by the one column that names them
-- (patch 1202). An index that has that column second still fits such a lookup as a scan of the whole index,
-- and the planner took it while the card was small: each lookup then read the company's whole card as a run
-- filled it. The single-column indexes serve every lookup these did (the company is only a filter there).
DROP INDEX IF EXISTS Tbl_Clr_CardexObject_PricedRow;
DROP INDEX IF EXISTS Tbl_Clr_CardexObject_Row;
DROP INDEX IF EXISTS Tbl_Clr_SubCardex_Cardex;
