-- Rewrites the making method data of the root of product p_object (kind p_kind) by method p_method: its title,
-- active or not, the root's waste figure and its standard labour and machine times per unit (p_times: labour
-- hours, machine hours, labour minutes, machine minutes, labour seconds, machine seconds; null as 0). Costing
-- prices a product by these times, so a method whose data costing already keeps for a station keeps its
-- times (dbo.Fun_Cos_MethodInUse); its title and state may still change. The caller's rights write the row.
-- p_version: the version of the root ('por.method') its window read; one changed since is refused (SQLSTATE
-- TV001).
DROP FUNCTION IF EXISTS dbo.SP_Por_UpdateProductBase(integer, integer, integer, integer, integer, integer,
                                                     numeric[], text);
CREATE OR REPLACE FUNCTION dbo.SP_Por_UpdateProductBase(p_company integer, p_object integer, p_kind integer,
                                                        p_method integer, p_status integer, p_overhead integer,
                                                        p_times numeric[], p_title text,
                                                        p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_root record;
    v_times numeric[] := ARRAY[coalesce(p_times[1], 0), coalesce(p_times[2], 0), coalesce(p_times[3], 0),
                               coalesce(p_times[4], 0), coalesce(p_times[5], 0), coalesce(p_times[6], 0)];
BEGIN
    PERFORM dbo.Fun_Por_TreeLock(p_company);
    IF EXISTS (SELECT 1 FROM unnest(v_times) t WHERE t < 0) THEN
        RAISE EXCEPTION 'زمان استاندارد تولید نمی تواند منفی باشد' USING ERRCODE = 'check_violation';
    END IF;
    SELECT t.id, ARRAY[coalesce(t.Timewage, 0), coalesce(t.TimeMachine, 0), coalesce(t.TimewageMin, 0),
                       coalesce(t.TimeMachineMin, 0), coalesce(t.TimewageSec, 0),
                       coalesce(t.TimeMachineSec, 0)]::numeric[] AS times
      INTO v_root FROM Tbl_Por_NewProductTree t
     WHERE t.Company = p_company AND t.Parent = 0 AND t.RNObject = p_object AND t.KindOfService = p_kind
       AND t.MethodsCode = p_method
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'برای این کالا با این روش ساخت زیر مجموعه تعریف نشده' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('por.method', p_company, ARRAY[v_root.id::text], p_version);
    IF v_root.times IS DISTINCT FROM v_times AND dbo.Fun_Cos_MethodInUse(p_company, p_object, p_method) THEN
        RAISE EXCEPTION 'از اطلاعات روش ساخت در عملیات بعدی استفاده شده!' USING ERRCODE = 'check_violation';
    END IF;
    UPDATE Tbl_Por_NewProductTree
       SET MethodsTitle = p_title, ProductStatus = CASE WHEN coalesce(p_status, 1) = 0 THEN 0 ELSE 1 END,
           Overheadtime = coalesce(p_overhead, 0), Timewage = v_times[1], TimeMachine = v_times[2],
           TimewageMin = v_times[3], TimeMachineMin = v_times[4], TimewageSec = v_times[5],
           TimeMachineSec = v_times[6]
     WHERE Company = p_company AND id = v_root.id;
    RETURN v_root.id;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Por_UpdateProductBase(integer, integer, integer, integer, integer, integer, numeric[],
                                                    text, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Por_UpdateProductBase(integer, integer, integer, integer, integer, integer,
                                                       numeric[], text, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Por_UpdateProductBase IS
    'Rewrites a making method''s title, state and standard times. Called by the product tree window (edit).';
