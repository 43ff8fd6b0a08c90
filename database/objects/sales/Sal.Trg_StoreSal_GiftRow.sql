-- A gift goes with its gift row: when its sold row is deleted (or the factor taken off) the row it put into
-- the sale is deleted too, for every writer. A sure gift (changed by hand) stays while its sold row does.
CREATE OR REPLACE FUNCTION Sal.Trg_StoreSal_GiftRow()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    DELETE FROM Sal.Tbl_StoreSal_List l
     WHERE l.Company = OLD.Company AND l.RefRecNo = OLD.RefRecNo AND l.Radif = OLD.GiftRadif AND l.IsGift
       AND NOT (l.IsSureGift AND EXISTS (SELECT 1 FROM Sal.Tbl_StoreSal_List s
                                          WHERE s.Company = OLD.Company AND s.RefRecNo = OLD.RefRecNo
                                            AND s.Radif = OLD.RefBaseRadif));
    RETURN OLD;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_StoreSal_GiftRow() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_StoreSal_GiftRow AFTER DELETE ON Sal.Tbl_StoreSal_DetailQtyBelong
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_StoreSal_GiftRow();

COMMENT ON FUNCTION Sal.Trg_StoreSal_GiftRow IS
    'Deletes the gift row of an older shop sale''s gift that is deleted. Trigger function of Trg_StoreSal_GiftRow.';
COMMENT ON TRIGGER Trg_StoreSal_GiftRow ON Sal.Tbl_StoreSal_DetailQtyBelong IS
    'A gift of an older shop sale goes with its gift row (Sal.Trg_StoreSal_GiftRow).';
