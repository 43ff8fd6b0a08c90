-- Deletes a border crossing of the session's company under right 3267; a border an export record names
-- stays (the record would lose its exit border).
CREATE OR REPLACE FUNCTION Sal.SP_DeleteBorder(p_company integer, p_id integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Sal.SP_RequireSaleRight(p_company, 3267);
    -- Under the border's lock, so that no record takes it meanwhile.
    PERFORM 1 FROM Sal.Tbl_DefineBorder WHERE Company = p_company AND Id = p_id FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'مرز انتخابی یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF EXISTS (SELECT 1 FROM Sal.Tbl_ExportInformations WHERE Company = p_company AND RNBorder = p_id) THEN
        RAISE EXCEPTION 'امکان حذف مرز وجود ندارد .' USING ERRCODE = 'foreign_key_violation';
    END IF;
    DELETE FROM Sal.Tbl_DefineBorder WHERE Company = p_company AND Id = p_id;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_DeleteBorder(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_DeleteBorder(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Sal.SP_DeleteBorder IS
    'Deletes a border crossing no export record names (right 3267). Called by TForm_Sal_DefineBorder (sales/export).';
