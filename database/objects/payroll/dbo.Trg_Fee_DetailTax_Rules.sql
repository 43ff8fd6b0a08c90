-- A bracket without its place goes last; the brackets of a tax table a payslip was calculated with stay as they are (the table's own delete
-- takes them), and a bracket is written under the table's rights: a new table's (618) or a changed one's
-- (619). For every writer.
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_DetailTax_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row Tbl_Fee_DetailTax;
    v_head Tbl_Fee_HeaderTax;
BEGIN
    v_row := CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    -- A bracket written without its place goes after the table's last one.
    IF TG_OP = 'INSERT' AND NEW.RowNo IS NULL THEN
        SELECT coalesce(max(d.RowNo), 0) + 1 INTO NEW.RowNo
          FROM Tbl_Fee_DetailTax d WHERE d.Company = NEW.Company AND d.CodeTax = NEW.CodeTax;
        v_row := NEW;
    END IF;
    SELECT * INTO v_head FROM Tbl_Fee_HeaderTax WHERE Company = v_row.Company AND CodeTax = v_row.CodeTax;
    IF NOT FOUND THEN
        RETURN v_row; -- the header's delete
    END IF;
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(618)
       AND NOT Main.Fun_HasRight(619) THEN
        RAISE EXCEPTION 'permission denied: % on tbl_fee_detailtax needs right 618 or 619', TG_OP
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF NOT Main.Fun_IsInstallationRole() AND dbo.Fun_Fee_TaxTableUsed(v_head.Company, v_head.Year, v_head.EmployeeCode, v_head.CodeTax) THEN
        RAISE EXCEPTION 'با مالیات انتخابی محاسبه حقوق انجام شده است' USING ERRCODE = 'restrict_violation';
    END IF;
    RETURN v_row;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Fee_DetailTax_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Fee_DetailTax_Rules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Fee_DetailTax
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_DetailTax_Rules();

COMMENT ON FUNCTION dbo.Trg_Fee_DetailTax_Rules IS
    'Keeps the brackets of a used tax table and writes brackets only under the table''s rights. Trigger function of Trg_Fee_DetailTax_Rules.';
COMMENT ON TRIGGER Trg_Fee_DetailTax_Rules ON Tbl_Fee_DetailTax IS
    'Brackets of a used table stay; written under rights 618 or 619 (dbo.Trg_Fee_DetailTax_Rules).';
