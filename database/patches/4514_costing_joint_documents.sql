-- A consumption issue row is the source of one joint-product determination at most.
CREATE UNIQUE INDEX IF NOT EXISTS Ix_Cos_HeadDeterminCostObjOfPro_Source
    ON dbo.Tbl_Cos_HeadDeterminCostObjOfPro (Company, ClrDocumentRefDRecNo);
