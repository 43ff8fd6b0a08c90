-- The holding's statements, their items and amounts and the auditors' reports are seen and written only for
-- the companies opened to the user (Fin.Fun_CompanySeen), whoever reads or writes them.
DROP POLICY IF EXISTS Holding_Access ON Fin.Tbl_Report;
CREATE POLICY Holding_Access ON Fin.Tbl_Report FOR ALL TO tarvanel_user
    USING (Fin.Fun_CompanySeen(RefMainCompany)) WITH CHECK (Fin.Fun_CompanySeen(RefMainCompany));
ALTER TABLE Fin.Tbl_Report ENABLE ROW LEVEL SECURITY;

-- Items and amounts are seen through their statement (its own row security applies inside).
DROP POLICY IF EXISTS Holding_Access ON Fin.Tbl_ReportItems;
CREATE POLICY Holding_Access ON Fin.Tbl_ReportItems FOR ALL TO tarvanel_user
    USING (EXISTS (SELECT 1 FROM Fin.Tbl_Report r WHERE r.RecNo = RefReport))
    WITH CHECK (EXISTS (SELECT 1 FROM Fin.Tbl_Report r WHERE r.RecNo = RefReport));
ALTER TABLE Fin.Tbl_ReportItems ENABLE ROW LEVEL SECURITY;

DROP POLICY IF EXISTS Holding_Access ON Fin.Tbl_ReportData;
CREATE POLICY Holding_Access ON Fin.Tbl_ReportData FOR ALL TO tarvanel_user
    USING (EXISTS (SELECT 1 FROM Fin.Tbl_ReportItems i WHERE i.RecNo = RefReportItem))
    WITH CHECK (EXISTS (SELECT 1 FROM Fin.Tbl_ReportItems i WHERE i.RecNo = RefReportItem));
ALTER TABLE Fin.Tbl_ReportData ENABLE ROW LEVEL SECURITY;

DROP POLICY IF EXISTS Holding_Access ON Fin.Tbl_HeadInspector;
CREATE POLICY Holding_Access ON Fin.Tbl_HeadInspector FOR ALL TO tarvanel_user
    USING (Fin.Fun_CompanySeen(RefMainCompany)) WITH CHECK (Fin.Fun_CompanySeen(RefMainCompany));
ALTER TABLE Fin.Tbl_HeadInspector ENABLE ROW LEVEL SECURITY;

DROP POLICY IF EXISTS Holding_Access ON Fin.Tbl_DetailInspector;
CREATE POLICY Holding_Access ON Fin.Tbl_DetailInspector FOR ALL TO tarvanel_user
    USING (EXISTS (SELECT 1 FROM Fin.Tbl_HeadInspector h WHERE h.RecNo = RefRecNo))
    WITH CHECK (EXISTS (SELECT 1 FROM Fin.Tbl_HeadInspector h WHERE h.RecNo = RefRecNo));
ALTER TABLE Fin.Tbl_DetailInspector ENABLE ROW LEVEL SECURITY;
