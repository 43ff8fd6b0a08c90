-- Saves one output item of an item's breakdown with its header in one transaction: the header is made on the
-- item's first output item and takes the method, title and active flag of every save. Runs as the caller, so
-- the tables' rights (new 1360, change 1361) and the company's rows hold. p_version: the version of the
-- stored header ('por.breakdown', its output items included) the window read; one changed since, or one
-- stored while the window had none (version 0 or none), is refused (SQLSTATE TV001). Returns the output
-- item's key.
DROP FUNCTION IF EXISTS dbo.SP_Por_SaveObjectTree(integer, integer, integer, text, boolean, integer, integer,
                                                  numeric, boolean, integer, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Por_SaveObjectTree(p_company integer, p_item integer, p_methods_code integer,
                                                     p_methods_title text, p_active boolean, p_drecno integer,
                                                     p_output integer, p_ratio numeric, p_is_ratio boolean,
                                                     p_unit integer, p_sub_unit integer,
                                                     p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := dbo.Fun_Por_Company(p_company);
    v_head integer;
    v_drecno integer;
BEGIN
    IF p_output = p_item THEN
        RAISE EXCEPTION 'کالا نمی تواند زیر مجموعه خودش باشد' USING ERRCODE = 'check_violation';
    END IF;
    SELECT RecNo INTO v_head FROM dbo.Tbl_Por_ObjectTree WHERE Company = v_company AND RNObject = p_item;
    IF v_head IS NOT NULL THEN
        PERFORM Main.SP_CheckRecordVersion('por.breakdown', v_company, ARRAY[v_head::text], p_version);
    END IF;
    IF v_head IS NULL THEN
        INSERT INTO dbo.Tbl_Por_ObjectTree (Company, RNObject, MethodsCode, MethodsTitle, Instatuse)
        VALUES (v_company, p_item, p_methods_code, p_methods_title, CASE WHEN p_active THEN 1 ELSE 0 END)
        ON CONFLICT (Company, RNObject) DO NOTHING
        RETURNING RecNo INTO v_head;
        IF v_head IS NULL THEN -- another session made it meanwhile
            SELECT RecNo INTO v_head FROM dbo.Tbl_Por_ObjectTree WHERE Company = v_company AND RNObject = p_item;
            PERFORM Main.SP_CheckRecordVersion('por.breakdown', v_company, ARRAY[v_head::text], p_version);
        END IF;
    END IF;
    UPDATE dbo.Tbl_Por_ObjectTree
       SET MethodsCode = p_methods_code, MethodsTitle = p_methods_title,
           Instatuse = CASE WHEN p_active THEN 1 ELSE 0 END
     WHERE Company = v_company AND RecNo = v_head
       AND (MethodsCode, MethodsTitle, Instatuse) IS DISTINCT FROM
           (p_methods_code, p_methods_title::varchar, CASE WHEN p_active THEN 1 ELSE 0 END::smallint);
    IF p_drecno IS NULL THEN
        INSERT INTO dbo.Tbl_Por_DetailObjectTree (Company, RefRecNo, RNObject, RatioMaterial, IsRatio, RatioPrice,
                                                  RNScurple, SubScurple)
        VALUES (v_company, v_head, p_output, p_ratio, CASE WHEN p_is_ratio THEN 1 ELSE 0 END, NULL, p_unit,
                p_sub_unit)
        RETURNING DRecNo INTO v_drecno;
    ELSE
        UPDATE dbo.Tbl_Por_DetailObjectTree
           SET RNObject = p_output, RatioMaterial = p_ratio, IsRatio = CASE WHEN p_is_ratio THEN 1 ELSE 0 END,
               RNScurple = p_unit, SubScurple = p_sub_unit
         WHERE Company = v_company AND DRecNo = p_drecno AND RefRecNo = v_head
        RETURNING DRecNo INTO v_drecno;
        IF v_drecno IS NULL THEN
            RAISE EXCEPTION 'ردیف انتخاب شده وجود ندارد' USING ERRCODE = 'no_data_found';
        END IF;
    END IF;
    RETURN v_drecno;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Por_SaveObjectTree(integer, integer, integer, text, boolean, integer, integer,
                                                 numeric, boolean, integer, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Por_SaveObjectTree(integer, integer, integer, text, boolean, integer, integer,
                                                    numeric, boolean, integer, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Por_SaveObjectTree IS
    'Saves an output item of an item''s material breakdown and its header. Called by TForm_Por_ObjectTree.';
