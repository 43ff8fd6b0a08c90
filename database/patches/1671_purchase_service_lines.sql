-- A purchase request or order line names an item or a service, never both: a service line (kind 2) its
-- service only, any other line no service.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_detailorderbuy_kind') THEN
        ALTER TABLE Clr.Tbl_DetailOrderBuy ADD CONSTRAINT Tbl_DetailOrderBuy_Kind
            CHECK (CASE WHEN KindOfService = 2 THEN RNObject IS NULL AND RNService IS NOT NULL
                        ELSE RNService IS NULL END);
    END IF;
END $$;
