-- Creates the root of product p_object (kind p_kind) by making method p_method with its title and standard
-- times (null as 0), active, its path its own key; returns the key. A second root of the same product, kind
-- and method is refused. The caller's rights write the row.
CREATE OR REPLACE FUNCTION dbo.SP_Por_SaveProductBase(p_company integer, p_object integer, p_kind integer,
                                                      p_method integer, p_title text, p_project integer,
                                                      p_times numeric[] DEFAULT '{}')
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_id integer;
BEGIN
    PERFORM dbo.Fun_Por_TreeLock(p_company);
    IF p_method IS NULL OR p_method < 1 THEN
        RAISE EXCEPTION 'روش ساخت را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Por_NewProductTree t
                WHERE t.Company = p_company AND t.Parent = 0 AND t.RNObject = p_object AND t.KindOfService = p_kind
                  AND t.MethodsCode = p_method) THEN
        RAISE EXCEPTION 'این محصول با این روش ساخت قبلا تعریف شده است' USING ERRCODE = 'unique_violation';
    END IF;
    v_id := Main.SP_GeneratePK(p_company, 'dbo', 'Tbl_Por_NewProductTree');
    INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, RNObject, KindOfService, RNProduct, MethodsCode,
                                        MethodsTitle, ProductStatus, ConSumption, Overheadtime, RNProject, Timewage,
                                        TimeMachine, TimewageMin, TimeMachineMin, TimewageSec, TimeMachineSec)
    VALUES (p_company, v_id, 0, v_id::text, p_object, p_kind, p_object, p_method, p_title, 1, 0, 0, p_project,
            coalesce(p_times[1], 0), coalesce(p_times[2], 0), coalesce(p_times[3], 0), coalesce(p_times[4], 0),
            coalesce(p_times[5], 0), coalesce(p_times[6], 0));
    RETURN v_id;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Por_SaveProductBase(integer, integer, integer, integer, text, integer, numeric[])
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Por_SaveProductBase(integer, integer, integer, integer, text, integer, numeric[])
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Por_SaveProductBase IS
    'Creates the root of a product''s making method. Called by the product tree window (new breakdown, copy).';
