-- What keeps a sale form: 1 a step of a sale process or its start, contract or reservation form, 2 a
-- numbering row, 3 a sale document, 0 nothing. In
-- that order, so a refusal names the first. Read by the rules of the forms table and by the sale-form
-- window, which locks the code, titles and role of a form in use.
CREATE OR REPLACE FUNCTION Sal.Fun_FormUse(p_company integer, p_recno integer)
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF EXISTS (SELECT 1 FROM Sal.Tbl_ProcessForm WHERE Company = p_company AND RefForm = p_recno)
       OR EXISTS (SELECT 1 FROM Sal.Tbl_DefineProcess
                   WHERE Company = p_company AND p_recno IN (RefStartForm, RefFormTreaty, RefFormRsv)) THEN
        RETURN 1;
    ELSIF EXISTS (SELECT 1 FROM Sal.Tbl_DocumentNo WHERE Company = p_company AND RefForm = p_recno) THEN
        RETURN 2;
    ELSIF EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument WHERE Company = p_company AND RefForm = p_recno) THEN
        RETURN 3;
    END IF;
    RETURN 0;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_FormUse(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_FormUse(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_FormUse IS
    'What keeps a sale form (1 process, 2 numbering, 3 documents, 0 none). Called by Sal.Trg_Sal_DefineForm_InUse and the sale-form window.';
