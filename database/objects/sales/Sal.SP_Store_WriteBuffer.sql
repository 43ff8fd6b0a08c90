-- Writes the rows of the shop document on screen into the session's row buffer (Sal.Tbl_TempExportation),
-- as the window holds them: p_lines an array of rows by column name (any letter case); a row whose
-- AutoNumber is one of the session's buffer rows changes it, any other is added, and the session's rows
-- the lines no longer hold go with their factor rows; for a user who may not see amounts a line without a
-- price keeps its row's. With p_only the lines are only the rows that changed (a scan's row): the
-- session's other rows stay as they are. The rows' factor rows are valued again over the new amounts
-- (Sal.SP_Store_ValueBelong). Only the session's own rows are reached: the user and company are the
-- session's, whatever a line names. Result: the buffer key of the last line's row (null without lines).
CREATE OR REPLACE FUNCTION Sal.SP_Store_WriteBuffer(p_lines jsonb, p_company integer DEFAULT NULL,
                                                    p_only boolean DEFAULT false)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_user integer := v_actor.UserID;
    -- A user who may not see amounts reads the rows without their prices: the prices a line leaves empty
    -- are the buffer's own, not taken away.
    v_keep boolean := cardinality(Sal.Fun_HiddenAmountColumns('sal.tbl_tempexportation')) > 0;
    v_key integer;
BEGIN
    IF jsonb_typeof(p_lines) IS DISTINCT FROM 'array' THEN
        RAISE EXCEPTION 'ردیف های سند نامعتبر است.';
    END IF;
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Store_Lines AS SELECT * FROM Sal.Tbl_TempExportation WITH NO DATA;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Store_Lines');
    DELETE FROM pg_temp.Tmp_Store_Lines;
    INSERT INTO pg_temp.Tmp_Store_Lines
    SELECT r.* FROM jsonb_array_elements(p_lines) WITH ORDINALITY AS e(line, n)
     CROSS JOIN LATERAL jsonb_populate_record(
               NULL::Sal.Tbl_TempExportation,
               (SELECT coalesce(jsonb_object_agg(lower(k.key), k.value), '{}') FROM jsonb_each(e.line) k)
               || jsonb_build_object('company', v_company, 'userid', v_user, 'sessionpid', pg_backend_pid(),
                                     'row', coalesce(nullif(e.line ->> 'row', '')::integer,
                                                     nullif(e.line ->> 'Row', '')::integer, e.n))) r;
    -- A line names a buffer row only when it is one of this session's.
    UPDATE pg_temp.Tmp_Store_Lines l SET AutoNumber = NULL
     WHERE l.AutoNumber IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_TempExportation t
                        WHERE t.AutoNumber = l.AutoNumber AND t.Company = v_company AND t.UserID = v_user
                          AND t.SessionPid = pg_backend_pid());

    DELETE FROM Sal.Tbl_Store_TempDetailBelong f
     WHERE NOT p_only AND f.Company = v_company AND f.UserId = v_user AND f.SessionPid = pg_backend_pid()
       AND NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Store_Lines l WHERE l.AutoNumber = f.Id_Temp);
    DELETE FROM Sal.Tbl_TempExportation t
     WHERE NOT p_only AND t.Company = v_company AND t.UserID = v_user AND t.SessionPid = pg_backend_pid()
       AND NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Store_Lines l WHERE l.AutoNumber = t.AutoNumber);
    UPDATE Sal.Tbl_TempExportation t
       SET Row = l.Row, DRecNo = coalesce(l.DRecNo, 0), RecNoAdvert = l.RecNoAdvert,
           DIndexStatus = coalesce(l.DIndexStatus, 1), DRefServiceName = l.DRefServiceName,
           ServiceName = l.ServiceName, RNObject = l.RNObject, CodeObject = l.CodeObject, NameObject = l.NameObject,
           RNBarCode = l.RNBarCode, BarCode = l.BarCode, RNCellar = l.RNCellar, CodeCellar = l.CodeCellar,
           NameCellar = l.NameCellar, RNScruple = l.RNScruple, NameScruple = l.NameScruple,
           PriScruple = l.PriScruple, ForScruple = l.ForScruple, Each = l.Each, Equal = l.Equal, Qty = l.Qty,
           PriQty = l.PriQty, ForQty = l.ForQty, Rate = CASE WHEN v_keep THEN coalesce(l.Rate, t.Rate) ELSE l.Rate END,
           Amount = l.Amount, RNValuta = l.RNValuta,
           CurRate = CASE WHEN v_keep THEN coalesce(l.CurRate, t.CurRate) ELSE l.CurRate END,
           CurAmount = l.CurAmount, CurEqualRate = l.CurEqualRate,
           EditRate = coalesce(l.EditRate, 1), RefSalePrice = nullif(l.RefSalePrice, 0), IsGift = coalesce(l.IsGift, 0),
           APBelong = l.APBelong, DPBelong = l.DPBelong, Des = l.Des, SaveRecord = 1
      FROM pg_temp.Tmp_Store_Lines l
     WHERE t.AutoNumber = l.AutoNumber AND t.Company = v_company AND t.UserID = v_user
       AND t.SessionPid = pg_backend_pid();
    INSERT INTO Sal.Tbl_TempExportation (Company, UserID, SessionPid, Row, DRecNo, RecNoAdvert, DIndexStatus,
           DRefServiceName, ServiceName, RNObject, CodeObject, NameObject, RNBarCode, BarCode, RNCellar, CodeCellar,
           NameCellar, RNScruple, NameScruple, PriScruple, ForScruple, Each, Equal, Qty, PriQty, ForQty, Rate,
           Amount, RNValuta, CurRate, CurAmount, CurEqualRate, EditRate, RefSalePrice, IsGift, APBelong, DPBelong,
           Des, SaveRecord)
    SELECT v_company, v_user, pg_backend_pid(), l.Row, coalesce(l.DRecNo, 0), l.RecNoAdvert,
           coalesce(l.DIndexStatus, 1), l.DRefServiceName, l.ServiceName, l.RNObject, l.CodeObject, l.NameObject,
           l.RNBarCode, l.BarCode, l.RNCellar, l.CodeCellar, l.NameCellar, l.RNScruple, l.NameScruple,
           l.PriScruple, l.ForScruple, l.Each, l.Equal, l.Qty, l.PriQty, l.ForQty, l.Rate, l.Amount, l.RNValuta,
           l.CurRate, l.CurAmount, l.CurEqualRate, coalesce(l.EditRate, 1), nullif(l.RefSalePrice, 0), coalesce(l.IsGift, 0),
           l.APBelong, l.DPBelong, l.Des, 1
      FROM pg_temp.Tmp_Store_Lines l WHERE l.AutoNumber IS NULL ORDER BY l.Row;
    SELECT t.AutoNumber INTO v_key FROM Sal.Tbl_TempExportation t
     WHERE t.Company = v_company AND t.UserID = v_user AND t.SessionPid = pg_backend_pid()
       AND t.Row = (SELECT max(l.Row) FROM pg_temp.Tmp_Store_Lines l)
     ORDER BY t.AutoNumber DESC LIMIT 1;
    PERFORM Sal.SP_Store_ValueBelong(v_company, v_user);
    RETURN v_key;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_Store_WriteBuffer(jsonb, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_Store_WriteBuffer(jsonb, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_Store_WriteBuffer IS
    'Writes the shop document window''s rows into the session''s row buffer and values their factor rows again. Called by the shop document window''s data layer (StoreDocumentData::pWriteBuffer).';
