-- Saves one condition of a sale factor of the session's company with its items and their tiers, all or
-- nothing: a new one (p_recno 0) under right 3119, an edit under right 3120. p_items is the window's list:
-- [{"DRecNo": the saved item or null, "Ref": the thing named (goods item or service, customer, site, centre
-- or method, by the factor's relation; null for relation 1), "KindOfService", "RefScruple",
-- "Tiers": [{"Low", "High", "EachBelong", "Amount", "RefCellar", "RefObject", "KindOfService", "RefScruple",
-- "PriLow", "ForLow", "PriHigh", "ForHigh", "PriAmount", "ForAmount"}]}], numbers as JSON numbers or texts.
-- The relation and the district are the factor's own. A saved item that still names the same thing keeps
-- its key; the others go (each under the rule that a used item stays) before the condition's dates change,
-- and the tiers are written anew. The rules triggers check the rest. p_version: the version of the condition
-- ('sal.clause', its items included) the window read; a stored condition changed since is refused (SQLSTATE
-- TV001). Returns the condition's key.
DROP FUNCTION IF EXISTS Sal.SP_SaveClause(integer, integer, integer, text, text, text, integer, integer, jsonb);
CREATE OR REPLACE FUNCTION Sal.SP_SaveClause(p_company integer, p_recno integer, p_belong integer, p_title text,
                                             p_start text, p_end text, p_type_base integer, p_customer integer,
                                             p_items jsonb, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_recno integer := coalesce(p_recno, 0);
    v_factor record;
    v_item jsonb;
    v_tier jsonb;
    v_drecno integer;
    v_kept integer[] := '{}';
    v_error text;
    v_count integer;
    v_key integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, CASE WHEN v_recno = 0 THEN 3119 ELSE 3120 END);
    SELECT b.IndexRelation, b.IndexValue, g.IndexEffectType INTO v_factor
      FROM Sal.Tbl_DefineBelong b JOIN Sal.Tbl_DefineGroupBelong g ON g.Company = b.Company AND g.RecNo = b.RefGroup
     WHERE b.Company = p_company AND b.RecNo = p_belong FOR NO KEY UPDATE OF b;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'عامل انتخابی یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_recno <> 0 THEN
        PERFORM 1 FROM Sal.Tbl_HeadClause h WHERE h.Company = p_company AND h.RecNo = v_recno AND h.RefBelong = p_belong
            FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'شرط انتخابی یافت نشد.' USING ERRCODE = 'no_data_found';
        END IF;
        -- Its items and tiers are written anew: the condition as its window read it, or nothing.
        PERFORM Main.SP_CheckRecordVersion('sal.clause', p_company, ARRAY[v_recno::text], p_version);
    END IF;

    -- The head, in the window's order.
    IF v_factor.IndexRelation = 4 AND p_customer IS NULL THEN
        RAISE EXCEPTION 'لطفا کد مشتری را وارد کنيد.' USING ERRCODE = 'check_violation';
    ELSIF NOT dbo.Fun_Main_ValidSolarDate(p_start) THEN
        RAISE EXCEPTION 'لطفا تاریخ شروع را وارد کنيد.' USING ERRCODE = 'check_violation';
    ELSIF NOT dbo.Fun_Main_ValidSolarDate(p_end) THEN
        RAISE EXCEPTION 'لطفا تاریخ پایان را وارد کنيد.' USING ERRCODE = 'check_violation';
    ELSIF p_start COLLATE "C" > p_end COLLATE "C" THEN
        RAISE EXCEPTION 'تاریخ پایان نمی تواند کوچکتر از تاریخ شروع باشد.' USING ERRCODE = 'check_violation';
    ELSIF p_type_base IS NULL OR p_type_base NOT IN (1, 2) THEN
        RAISE EXCEPTION 'نوع مبنا را انتخاب کنيد.' USING ERRCODE = 'check_violation';
    END IF;

    -- The items and their tiers, whole before anything is written.
    v_count := jsonb_array_length(coalesce(p_items, '[]'));
    IF v_count = 0 OR (v_factor.IndexRelation = 1 AND v_count <> 1) THEN
        RAISE EXCEPTION '%', CASE WHEN v_factor.IndexRelation = 1 THEN 'شرط عامل مستقل یک قلم دارد.'
                                  ELSE 'قلمی برای شرط وارد نشده است.' END USING ERRCODE = 'check_violation';
    END IF;
    FOR v_item IN SELECT * FROM jsonb_array_elements(p_items) LOOP
        IF NOT EXISTS (SELECT 1 FROM jsonb_array_elements(coalesce(v_item -> 'Tiers', '[]')) t
                        WHERE (t ->> 'Low')::numeric > 0) THEN
            RAISE EXCEPTION '% را وارد کنید', CASE WHEN p_type_base = 1 THEN 'از مقدار' ELSE 'از مبلغ' END
                USING ERRCODE = 'check_violation';
        END IF;
        FOR v_tier IN SELECT * FROM jsonb_array_elements(v_item -> 'Tiers') LOOP
            v_error := Sal.Fun_TierError(v_factor.IndexEffectType = 1, v_factor.IndexValue, p_type_base,
                                         (v_tier ->> 'Low')::numeric, (v_tier ->> 'High')::numeric,
                                         coalesce((v_tier ->> 'EachBelong')::numeric, 1),
                                         (v_tier ->> 'Amount')::numeric, (v_tier ->> 'KindOfService')::integer,
                                         (v_tier ->> 'RefCellar')::integer, (v_tier ->> 'RefObject')::integer);
            IF v_error IS NOT NULL THEN
                RAISE EXCEPTION '%', v_error USING ERRCODE = 'check_violation';
            END IF;
        END LOOP;
    END LOOP;

    -- Saved items that still name the same thing stay; the others go while the old dates hold.
    IF v_recno <> 0 THEN
        SELECT coalesce(array_agg(i.DRecNo), '{}') INTO v_kept
          FROM Sal.Tbl_DetailClause i
          JOIN jsonb_array_elements(p_items) e ON (e ->> 'DRecNo')::integer = i.DRecNo
         WHERE i.Company = p_company AND i.RefRecNo = v_recno
           AND coalesce(i.RefObject, i.RefCustomer, i.RefDeliverySite, i.RefSaleCenter, i.RefSaleMethod)
               IS NOT DISTINCT FROM (e ->> 'Ref')::integer
           AND i.KindOfService IS NOT DISTINCT FROM
               CASE WHEN v_factor.IndexRelation IN (2, 4) THEN (e ->> 'KindOfService')::integer END;
        DELETE FROM Sal.Tbl_DetailClause i
         WHERE i.Company = p_company AND i.RefRecNo = v_recno AND i.DRecNo <> ALL (v_kept);
        DELETE FROM Sal.Tbl_DetailStepwise t USING Sal.Tbl_DetailClause i
         WHERE t.Company = p_company AND i.Company = p_company AND i.RefRecNo = v_recno AND t.RefDRecNo = i.DRecNo;
        UPDATE Sal.Tbl_HeadClause
           SET Title = p_title, StartDate = p_start, EndDate = p_end, IndexTypeBase = p_type_base,
               HRefCustomer = CASE WHEN v_factor.IndexRelation = 4 THEN p_customer END
         WHERE Company = p_company AND RecNo = v_recno;
    ELSE
        v_recno := Main.Fun_TakeKeys(p_company, 'Sal', 'Tbl_HeadClause', 1);
        INSERT INTO Sal.Tbl_HeadClause (Company, RecNo, RefBelong, Title, StartDate, EndDate, IndexTypeBase,
                                        HRefCustomer)
        VALUES (p_company, v_recno, p_belong, p_title, p_start, p_end, p_type_base,
                CASE WHEN v_factor.IndexRelation = 4 THEN p_customer END);
    END IF;

    FOR v_item IN SELECT * FROM jsonb_array_elements(p_items) LOOP
        v_drecno := (v_item ->> 'DRecNo')::integer;
        IF v_drecno IS NOT NULL AND v_drecno = ANY (v_kept) THEN
            UPDATE Sal.Tbl_DetailClause
               SET RefScruple = CASE WHEN v_factor.IndexRelation IN (2, 4) THEN (v_item ->> 'RefScruple')::integer END
             WHERE Company = p_company AND DRecNo = v_drecno
               AND RefScruple IS DISTINCT FROM
                   CASE WHEN v_factor.IndexRelation IN (2, 4) THEN (v_item ->> 'RefScruple')::integer END;
        ELSE
            v_drecno := Main.Fun_TakeKeys(p_company, 'Sal', 'Tbl_DetailClause', 1);
            INSERT INTO Sal.Tbl_DetailClause (Company, DRecNo, RefRecNo, RefObject, KindOfService, RefScruple,
                                              RefCustomer, RefDeliverySite, RefSaleCenter, RefSaleMethod)
            SELECT p_company, v_drecno, v_recno, CASE WHEN r IN (2, 4) THEN ref END,
                   CASE WHEN r IN (2, 4) THEN (v_item ->> 'KindOfService')::integer END,
                   CASE WHEN r IN (2, 4) THEN (v_item ->> 'RefScruple')::integer END,
                   CASE WHEN r = 3 THEN ref END, CASE WHEN r = 5 THEN ref END, CASE WHEN r = 6 THEN ref END,
                   CASE WHEN r = 7 THEN ref END
              FROM (SELECT v_factor.IndexRelation AS r, (v_item ->> 'Ref')::integer AS ref) x;
        END IF;
        v_count := jsonb_array_length(v_item -> 'Tiers');
        IF v_count > 0 THEN
            v_key := Main.Fun_TakeKeys(p_company, 'Sal', 'Tbl_DetailStepwise', v_count);
            INSERT INTO Sal.Tbl_DetailStepwise (Company, RecNo, RefDRecNo, Low, High, EachBelong, Amount, RefCellar,
                                                RefObject, KindOfService, RefScruple, PriLow, ForLow, PriHigh, ForHigh,
                                                PriAmount, ForAmount)
            SELECT p_company, v_key + t.n::integer - 1, v_drecno,
                   (t.v ->> 'Low')::numeric, (t.v ->> 'High')::numeric,
                   coalesce((t.v ->> 'EachBelong')::numeric, 1), (t.v ->> 'Amount')::numeric,
                   (t.v ->> 'RefCellar')::integer, (t.v ->> 'RefObject')::integer,
                   (t.v ->> 'KindOfService')::integer, (t.v ->> 'RefScruple')::integer,
                   (t.v ->> 'PriLow')::numeric, (t.v ->> 'ForLow')::numeric, (t.v ->> 'PriHigh')::numeric,
                   (t.v ->> 'ForHigh')::numeric, (t.v ->> 'PriAmount')::numeric, (t.v ->> 'ForAmount')::numeric
              FROM jsonb_array_elements(v_item -> 'Tiers') WITH ORDINALITY AS t(v, n);
        END IF;
    END LOOP;
    RETURN v_recno;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveClause(integer, integer, integer, text, text, text, integer, integer, jsonb,
                                          bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveClause(integer, integer, integer, text, text, text, integer, integer, jsonb,
                                             bigint) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveClause IS
    'Saves a sale factor''s condition with its items and tiers in one step under rights 3119 (new) and 3120 (edit). Called by the conditions window.';
