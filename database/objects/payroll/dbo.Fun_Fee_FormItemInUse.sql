-- True when a stored record of the company's form holds a value of the form item (a record keeps a row
-- of every item, empty where it holds none).
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_FormItemInUse(p_company integer, p_id integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM Main.Tbl_FormItems i
                     JOIN Main.Tbl_FormsObjectData o ON o.Company = i.Company AND o.RefForm = i.RefForm
                                                    AND o.RefBehoof = i.RefBehoof
                    WHERE i.Company = p_company AND i.ID = p_id AND coalesce(btrim(o.Data), '') <> '')
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_FormItemInUse(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_FormItemInUse(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_FormItemInUse IS
    'True when a stored record of the form holds a value of the form item. Read by the item''s save and delete and by the form definition window.';
