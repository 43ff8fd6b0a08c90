-- A stock-card row's valuations and a valuation's layer records are found by the key that names them
-- (patch 1204). The sales review's and the asset cost plaques' patches made the company-first index of the
-- card again, and a pricing lookup (the company only a filter there) took it as a scan of the whole index
-- while the card was small: each lookup read the company's whole card as the run filled it, and a fresh
-- company's first pricing run took 30 to 50 times one set-based pass. The key-first indexes below serve
-- those lookups and every lookup by company and key, the layer records' cascade from a deleted card row
-- among them (planned while the layers were few, it joined the company's every layer record per row).
DROP INDEX IF EXISTS Tbl_Clr_CardexObject_Row;
DROP INDEX IF EXISTS Tbl_Clr_CardexObject_RefDRecNo;
CREATE INDEX Tbl_Clr_CardexObject_RefDRecNo ON Tbl_Clr_CardexObject (RefDRecNo, Company);
DROP INDEX IF EXISTS Tbl_Clr_SubCardex_RefCardex;
CREATE INDEX Tbl_Clr_SubCardex_RefCardex ON Tbl_Clr_SubCardex (RefCardex, Company);
