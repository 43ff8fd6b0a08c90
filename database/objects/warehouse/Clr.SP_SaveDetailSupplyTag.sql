-- Saves count n of a tag (right 1293) from the rows the count sheet shows: p_rows holds per row (keys in any letter case) DRecNo (0 or
-- missing for a row added for another attribute text of a numbered item, which then takes Tag and RNObject),
-- PriValue, ForValue (empty saved as 0 unless p_erased) and SerialObject. Only count n's columns change, so
-- the three counts stay apart. Refused once documents settled the tag, before the previous count is done,
-- after the next one was entered, for a row the count does not list, and for an item twice with one text.
-- p_version: the version of the tag ('clr.supplytag') its sheet read; a tag changed since is refused
-- (SQLSTATE TV001).
DROP FUNCTION IF EXISTS Clr.SP_SaveDetailSupplyTag(integer, integer, jsonb, boolean, integer);
DROP FUNCTION IF EXISTS Clr.SP_SaveDetailSupplyTag(integer, integer, jsonb, boolean, integer, bigint);
CREATE FUNCTION Clr.SP_SaveDetailSupplyTag(p_header integer, p_count integer, p_rows jsonb,
                                           p_erased boolean DEFAULT false, p_company integer DEFAULT NULL,
                                           p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_tag record;
    v_key integer;
    v_count integer;
BEGIN
    PERFORM Clr.SP_RequireRight(1293);
    v_tag := Clr.Fun_LockedTag(v_company, p_header);
    PERFORM Main.SP_CheckRecordVersion('clr.supplytag', v_company, ARRAY[p_header::text], p_version);
    PERFORM Clr.SP_CheckCountEditable(v_company, p_header, p_count);
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_CountRows (DRecNo integer, Tag integer, RNObject integer,
        PriValue numeric(19,3), ForValue numeric(19,3), SerialObject text) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_CountRows');
    TRUNCATE pg_temp.Tmp_Clr_CountRows;
    INSERT INTO pg_temp.Tmp_Clr_CountRows
    SELECT nullif(r.DRecNo, 0), r.Tag, r.RNObject,
           CASE WHEN p_erased THEN nullif(r.PriValue, '')::numeric ELSE coalesce(nullif(r.PriValue, '')::numeric, 0) END,
           CASE WHEN p_erased THEN nullif(r.ForValue, '')::numeric ELSE coalesce(nullif(r.ForValue, '')::numeric, 0) END,
           nullif(btrim(r.SerialObject), '')
      FROM jsonb_to_recordset(coalesce((SELECT jsonb_agg((SELECT jsonb_object_agg(lower(x.k), x.v)
                                                            FROM jsonb_each(e) x(k, v)))
                                          FROM jsonb_array_elements(p_rows) e), '[]'))
           AS r(DRecNo integer, Tag integer, RNObject integer, PriValue text, ForValue text, SerialObject text);
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_CountRows WHERE PriValue < 0 OR ForValue < 0) THEN
        RAISE EXCEPTION 'مقدار شمارش نمی تواند منفی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    -- Stored rows: of this tag and listed in this count.
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_CountRows c WHERE c.DRecNo IS NOT NULL
                  AND NOT EXISTS (SELECT 1 FROM Clr.Fun_TagCountRows(v_company, p_header, p_count) l
                                   WHERE l.DRecNo = c.DRecNo)) THEN
        RAISE EXCEPTION 'ردیف شمارش در لیست این شمارش نمی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    -- Added rows: an item numbered on this tag under that number.
    UPDATE pg_temp.Tmp_Clr_CountRows c SET RNObject = NULL WHERE c.DRecNo IS NULL
       AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailSupplyTag d WHERE d.Company = v_company AND d.RefRecNo = p_header
                          AND d.Tag > 0 AND d.Tag = c.Tag AND d.RNObject = c.RNObject);
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_CountRows c WHERE c.DRecNo IS NULL AND c.RNObject IS NULL) THEN
        RAISE EXCEPTION 'کالای تگ صادر نشده را نمی توان شمارش کرد.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM (SELECT coalesce(c.RNObject, d.RNObject) AS o, coalesce(c.SerialObject, '') AS s
                                FROM pg_temp.Tmp_Clr_CountRows c
                                LEFT JOIN Tbl_Clr_DetailSupplyTag d ON d.Company = v_company AND d.DRecNo = c.DRecNo) x
                GROUP BY x.o, x.s HAVING count(*) > 1) THEN
        RAISE EXCEPTION 'کالا به ویژگی یکسان نمی تواند باشد.' USING ERRCODE = 'check_violation';
    END IF;

    SELECT count(*) INTO v_count FROM pg_temp.Tmp_Clr_CountRows c WHERE c.DRecNo IS NULL;
    IF v_count > 0 THEN
        v_key := Main.Fun_TakeKeysByBlock(v_company, 'dbo', 'Tbl_Clr_DetailSupplyTag', v_count);
        UPDATE pg_temp.Tmp_Clr_CountRows c SET DRecNo = v_key + n.k - 1
          FROM (SELECT ctid AS id, row_number() OVER () AS k FROM pg_temp.Tmp_Clr_CountRows WHERE DRecNo IS NULL) n
         WHERE c.ctid = n.id;
        INSERT INTO Tbl_Clr_DetailSupplyTag (Company, RefRecNo, DRecNo, RNObject, Tag, SerialObject)
        SELECT v_company, p_header, c.DRecNo, c.RNObject, c.Tag, c.SerialObject
          FROM pg_temp.Tmp_Clr_CountRows c WHERE c.DRecNo >= v_key;
    END IF;
    UPDATE Tbl_Clr_DetailSupplyTag d SET
        PriValue1 = CASE WHEN p_count = 1 THEN c.PriValue ELSE d.PriValue1 END,
        ForValue1 = CASE WHEN p_count = 1 THEN c.ForValue ELSE d.ForValue1 END,
        PriValue2 = CASE WHEN p_count = 2 THEN c.PriValue ELSE d.PriValue2 END,
        ForValue2 = CASE WHEN p_count = 2 THEN c.ForValue ELSE d.ForValue2 END,
        PriValue3 = CASE WHEN p_count = 3 THEN c.PriValue ELSE d.PriValue3 END,
        ForValue3 = CASE WHEN p_count = 3 THEN c.ForValue ELSE d.ForValue3 END,
        SerialObject = c.SerialObject
      FROM pg_temp.Tmp_Clr_CountRows c
     WHERE d.Company = v_company AND d.RefRecNo = p_header AND d.DRecNo = c.DRecNo;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveDetailSupplyTag(integer, integer, jsonb, boolean, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SaveDetailSupplyTag(integer, integer, jsonb, boolean, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SaveDetailSupplyTag IS
    'Saves one count of a stock-taking tag. Called by the count sheet and the entry of counted quantities.';
