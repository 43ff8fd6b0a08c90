-- A voucher from the temporary state up has its document and reference numbers and a valid solar date.
-- A constraint on the header, made here rather than by a patch because it needs the solar-date function,
-- which is installed after the patches. Rows written before it are checked too when none breaks it.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint
                    WHERE conrelid = 'dbo.tbl_acc_headdocumentaccounting'::regclass
                      AND conname = 'tbl_acc_headdocumentaccounting_numbered') THEN
        ALTER TABLE dbo.Tbl_Acc_HeadDocumentAccounting
            ADD CONSTRAINT Tbl_Acc_HeadDocumentAccounting_Numbered
                CHECK (DocumentStateNo < 2 OR (DocumentNo IS NOT NULL AND AdvertNo IS NOT NULL
                                               AND dbo.Fun_Main_ValidSolarDate(DocumentDate))) NOT VALID;
        COMMENT ON CONSTRAINT Tbl_Acc_HeadDocumentAccounting_Numbered ON dbo.Tbl_Acc_HeadDocumentAccounting IS
            'A voucher of state 2 or above has its numbers and a valid solar date.';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Acc_HeadDocumentAccounting
                    WHERE DocumentStateNo >= 2 AND (DocumentNo IS NULL OR AdvertNo IS NULL
                                                    OR NOT dbo.Fun_Main_ValidSolarDate(DocumentDate))) THEN
        ALTER TABLE dbo.Tbl_Acc_HeadDocumentAccounting VALIDATE CONSTRAINT Tbl_Acc_HeadDocumentAccounting_Numbered;
    END IF;
END $$;
