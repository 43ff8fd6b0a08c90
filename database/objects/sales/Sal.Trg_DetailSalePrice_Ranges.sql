-- Within one declaration the rows of one item, unit, customer group and customer do not share a quantity:
-- their ranges (both ends inclusive) do not overlap. A shop declaration's rows hold percentages, not a
-- range: there an item, unit, customer group and customer has one row only. Checked after each statement
-- over the declarations it wrote, so rows moved past each other in one statement pass.
CREATE OR REPLACE FUNCTION Sal.Trg_DetailSalePrice_Ranges()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, Main, pg_temp AS $$
DECLARE
    v_pair record;
BEGIN
    SELECT a.Row AS RowA, b.Row AS RowB, a.IsStore INTO v_pair
      FROM (SELECT DISTINCT n.Company, n.RefRecNo FROM new_rows n) k
      JOIN Sal.Tbl_DetailSalePrice a ON a.Company = k.Company AND a.RefRecNo = k.RefRecNo
      JOIN Sal.Tbl_DetailSalePrice b
        ON b.Company = a.Company AND b.RefRecNo = a.RefRecNo AND b.DRecNo <> a.DRecNo
       AND b.KindOfService = a.KindOfService AND b.RefObject = a.RefObject AND b.RefScruple = a.RefScruple
       AND b.RefGroup IS NOT DISTINCT FROM a.RefGroup AND b.RefCustomer IS NOT DISTINCT FROM a.RefCustomer
       AND (a.IsStore OR (b.LowQty <= a.HighQty AND a.LowQty <= b.HighQty))
     WHERE (a.Row, a.DRecNo) < (b.Row, b.DRecNo)
     ORDER BY a.Row, b.Row
     LIMIT 1;
    IF FOUND AND v_pair.IsStore THEN
        RAISE EXCEPTION '%', 'ردیف ' || v_pair.RowB || ' همان کالا و واحد سنجش ردیف ' || v_pair.RowA
            || ' است.' USING ERRCODE = 'check_violation';
    ELSIF FOUND THEN
        RAISE EXCEPTION '%', 'بازه مقدار ردیف ' || v_pair.RowB || ' با ردیف ' || v_pair.RowA
            || ' برای همان کالا، واحد، گروه مشتری و مشتری هم پوشانی دارد.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_DetailSalePrice_Ranges() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_DetailSalePrice_Ranges_Insert AFTER INSERT ON Sal.Tbl_DetailSalePrice
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_DetailSalePrice_Ranges();
CREATE OR REPLACE TRIGGER Trg_DetailSalePrice_Ranges_Update AFTER UPDATE ON Sal.Tbl_DetailSalePrice
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_DetailSalePrice_Ranges();

COMMENT ON FUNCTION Sal.Trg_DetailSalePrice_Ranges IS
    'Refuses overlapping quantity ranges of one item, unit, group and customer within a declaration. Trigger function of Trg_DetailSalePrice_Ranges_Insert and _Update.';
COMMENT ON TRIGGER Trg_DetailSalePrice_Ranges_Insert ON Sal.Tbl_DetailSalePrice IS
    'No two rows of a declaration share a quantity for one item, unit, group and customer (Sal.Trg_DetailSalePrice_Ranges).';
COMMENT ON TRIGGER Trg_DetailSalePrice_Ranges_Update ON Sal.Tbl_DetailSalePrice IS
    'No two rows of a declaration share a quantity for one item, unit, group and customer (Sal.Trg_DetailSalePrice_Ranges).';
