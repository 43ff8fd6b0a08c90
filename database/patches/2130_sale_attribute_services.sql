-- Services measured by item attributes: a special of a warehouse row's set may name the sale service it
-- measures (Clr.Tbl_NewDefineSpecial.RefService). The row's numeric values of the specials naming a service
-- are what a sale document may invoice of that service on that row (Sal.Fun_AttributeServiceOpen); the
-- sale rows doing so name the warehouse row as their basis (RecNoAdvert, IndexAdvert).

-- A special names a service of its own company, and only a numeric special measures one.
UPDATE Clr.Tbl_NewDefineSpecial s SET RefService = NULL
 WHERE s.RefService IS NOT NULL
   AND (s.IndexKind NOT IN (1, 2, 6)
        OR NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineService v WHERE v.Company = s.Company AND v.RecNo = s.RefService));
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_newdefinespecial_service') THEN
        ALTER TABLE Clr.Tbl_NewDefineSpecial
            ADD CONSTRAINT Tbl_NewDefineSpecial_Service FOREIGN KEY (Company, RefService)
                REFERENCES Sal.Tbl_DefineService (Company, RecNo),
            ADD CONSTRAINT Tbl_NewDefineSpecial_ServiceKind CHECK (RefService IS NULL OR IndexKind IN (1, 2, 6));
    END IF;
END $$;
CREATE INDEX IF NOT EXISTS Tbl_NewDefineSpecial_Service ON Clr.Tbl_NewDefineSpecial (Company, RefService)
    WHERE RefService IS NOT NULL;
