-- Puts the rows of a sale document being saved or checked into the session's pg_temp.Tmp_Sal_Lines, typed,
-- one a line in the order given (Line from 1): p_lines a jsonb array of rows with the row buffer's columns
-- by name in any letter case (KindOfService or the buffer's DRefServiceName; DRecNo 0 for a new row), or null
-- for the session's own buffer rows in Row order. The table, and the factors' working tables beside it,
-- belong to this function's owner and empty at every commit; one of those names the session's user made
-- first is refused (a table of its own could run its triggers as this owner).
CREATE OR REPLACE FUNCTION Sal.SP_LoadDocumentLines(p_company integer, p_user integer, p_lines jsonb)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_count integer;
    v_lowered boolean;
BEGIN
    IF to_regclass('pg_temp.tmp_sal_lines') IS NULL THEN
        CREATE TEMP TABLE tmp_sal_lines (
            Line integer NOT NULL,
            AutoNumber integer,
            DRecNo integer NOT NULL DEFAULT 0,
            Row integer,
            KindOfService integer,
            RecNoAdvert integer,
            IndexAdvert integer,
            RNBarCode integer,
            RNCellar integer,
            RNObject integer,
            RNScruple integer,
            Each numeric(19,8),
            Equal numeric(19,8),
            Qty numeric(19,6),
            PriQty numeric(19,6),
            ForQty numeric(19,6),
            ToleranceQty numeric(19,6),
            PriTlcQty numeric(19,6),
            ForTlcQty numeric(19,6),
            Rate numeric(19,4),
            RNValuta integer,
            CurRate numeric(19,4),
            CurEqualRate numeric(19,8),
            DRefSaleMethod integer,
            DRefDeliverySite integer,
            DIndexRcptMethod integer,
            Des varchar(200),
            IsGift smallint NOT NULL DEFAULT 0,
            IsGiftForDRecNo integer,
            RefSalePrice integer,
            DRefProject integer,
            DCodeProject varchar(100),
            SerialObject varchar(1000),
            DRefSeller integer,
            DRefSaleCenter integer,
            DRNGroupProjectFormal integer,
            DRNGroupCostFormal integer,
            MasterRNObject integer,
            MasterAmount numeric(19,4),
            Stored boolean NOT NULL DEFAULT false
        ) ON COMMIT DELETE ROWS;
        CREATE TEMP TABLE tmp_sal_factors (N integer, Kind integer, Line integer, RefBelong integer, IndexType integer,
                                           SumAmount numeric(19,4), Amount numeric(19,8), AmountBelong numeric(19,4),
                                           CurAmountBelong numeric(19,4), IsChange smallint) ON COMMIT DELETE ROWS;
        CREATE TEMP TABLE tmp_sal_gifts (N integer, Line integer, RefBelong integer, KindOfService integer,
                                         RNObject integer, RNCellar integer, RNScruple integer, Qty numeric(19,6),
                                         PriQty numeric(19,6), ForQty numeric(19,6), Rate numeric(19,4),
                                         Amount numeric(19,4), AmountBelong numeric(19,4),
                                         CurAmountBelong numeric(19,4), IsChange smallint, Des varchar(200))
            ON COMMIT DELETE ROWS;
    ELSE
        PERFORM Main.SP_RequireOwnTempTable('tmp_sal_lines');
        PERFORM Main.SP_RequireOwnTempTable('tmp_sal_factors');
        PERFORM Main.SP_RequireOwnTempTable('tmp_sal_gifts');
        DELETE FROM pg_temp.tmp_sal_lines;
        DELETE FROM pg_temp.tmp_sal_factors;
        DELETE FROM pg_temp.tmp_sal_gifts;
    END IF;
    IF p_lines IS NULL OR jsonb_typeof(p_lines) = 'null' THEN
        INSERT INTO pg_temp.tmp_sal_lines
        SELECT row_number() OVER (ORDER BY t.Row, t.AutoNumber), t.AutoNumber, coalesce(t.DRecNo, 0), t.Row,
               coalesce(t.DRefServiceName, 1), t.RecNoAdvert, t.IndexAdvert, t.RNBarCode, t.RNCellar, t.RNObject,
               t.RNScruple, t.Each, t.Equal, t.Qty, t.PriQty, t.ForQty, t.ToleranceQty, t.PriTlcQty, t.ForTlcQty,
               t.Rate, t.RNValuta, t.CurRate, t.CurEqualRate, t.DRefSaleMethod, t.DRefDeliverySite,
               t.DIndexRcptMethod, t.Des, coalesce(t.IsGift, 0), t.IsGiftForDRecNo, t.RefSalePrice, t.DRefProject,
               t.DCodeProject, t.SerialObject, t.DRefSeller, t.DRefSaleCenter, t.DRNGroupProjectFormal,
               t.DRNGroupCostFormal, t.MasterRNObject, t.MasterAmount
          FROM Sal.Tbl_TempExportation t
         WHERE t.Company = p_company AND t.UserID = p_user AND t.SessionPid = pg_backend_pid();
    ELSE
        IF jsonb_typeof(p_lines) <> 'array' THEN
            RAISE EXCEPTION 'the rows of a sale document go as a JSON array' USING ERRCODE = 'invalid_parameter_value';
        END IF;
        -- Rows whose keys are all in small letters, as the program sends them, are read as they stand; others
        -- with every key lowered, a row at a time. Two statements, not one asking which: a plan that held
        -- both ways was planned again at every save (the question folded away is the cheaper plan).
        v_lowered := EXISTS (SELECT 1 FROM jsonb_array_elements(p_lines) e(r), jsonb_object_keys(e.r) k
                              WHERE k <> lower(k));
        IF v_lowered THEN
            p_lines := (SELECT jsonb_agg((SELECT coalesce(jsonb_object_agg(lower(k.key), k.value), '{}')
                                            FROM jsonb_each(e.r) k) ORDER BY e.n)
                          FROM jsonb_array_elements(p_lines) WITH ORDINALITY e(r, n));
        END IF;
        INSERT INTO pg_temp.tmp_sal_lines
        SELECT e.n, t.AutoNumber, coalesce(t.DRecNo, 0), coalesce(t.Row, e.n::integer),
               coalesce((e.r ->> 'kindofservice')::integer, t.DRefServiceName, 1), t.RecNoAdvert, t.IndexAdvert,
               t.RNBarCode, t.RNCellar, t.RNObject, t.RNScruple, t.Each, t.Equal, t.Qty, t.PriQty, t.ForQty,
               t.ToleranceQty, t.PriTlcQty, t.ForTlcQty, t.Rate, t.RNValuta, t.CurRate, t.CurEqualRate,
               t.DRefSaleMethod, t.DRefDeliverySite, t.DIndexRcptMethod, t.Des, coalesce(t.IsGift, 0),
               t.IsGiftForDRecNo, t.RefSalePrice, t.DRefProject, t.DCodeProject, t.SerialObject, t.DRefSeller,
               t.DRefSaleCenter, t.DRNGroupProjectFormal, t.DRNGroupCostFormal, t.MasterRNObject, t.MasterAmount
          FROM jsonb_array_elements(p_lines) WITH ORDINALITY e(r, n)
         CROSS JOIN LATERAL jsonb_populate_record(NULL::Sal.Tbl_TempExportation, e.r) t;
    END IF;
    -- Empty numbers are none.
    UPDATE pg_temp.tmp_sal_lines l SET
        RNCellar = nullif(l.RNCellar, 0), RNBarCode = nullif(l.RNBarCode, 0), RNValuta = nullif(l.RNValuta, 0),
        DRefSaleMethod = nullif(l.DRefSaleMethod, 0), DRefDeliverySite = nullif(l.DRefDeliverySite, 0),
        DRefSaleCenter = nullif(l.DRefSaleCenter, 0), DRefProject = nullif(l.DRefProject, 0),
        DRefSeller = nullif(l.DRefSeller, 0), RecNoAdvert = nullif(l.RecNoAdvert, 0),
        IndexAdvert = nullif(l.IndexAdvert, 0), RefSalePrice = nullif(l.RefSalePrice, 0),
        IsGiftForDRecNo = nullif(l.IsGiftForDRecNo, 0), DIndexRcptMethod = nullif(l.DIndexRcptMethod, 0)
     WHERE l.RNCellar = 0 OR l.RNBarCode = 0 OR l.RNValuta = 0 OR l.DRefSaleMethod = 0 OR l.DRefDeliverySite = 0
        OR l.DRefSaleCenter = 0 OR l.DRefProject = 0 OR l.DRefSeller = 0 OR l.RecNoAdvert = 0 OR l.IndexAdvert = 0
        OR l.RefSalePrice = 0 OR l.IsGiftForDRecNo = 0 OR l.DIndexRcptMethod = 0;
    SELECT count(*) INTO v_count FROM pg_temp.tmp_sal_lines;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_LoadDocumentLines(integer, integer, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_LoadDocumentLines IS
    'Loads the rows of a sale document being saved or checked into pg_temp.Tmp_Sal_Lines. Called by Sal.SP_SaveDocument and Sal.SP_CheckDocumentRow.';
