-- The items of a contract line from the session's working rows (the sale row buffer's rows of the user and
-- session with AdvertNo '1', in Row order): a row that names a stored item of this line by DRecNo changes
-- it, the line's items the rows no longer name go, the other rows come in with new keys; rows are numbered
-- from 1 in their order. The line's total is the sum of quantity times the rial rate, or the currency rate
-- where the row has no rial rate. A line without rows is refused. Runs inside Sal.SP_SaveTreatyLine.
CREATE OR REPLACE FUNCTION Sal.SP_SaveTreaty(p_company integer, p_user integer, p_line integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_count integer;
    v_key integer;
BEGIN
    CREATE TEMP TABLE tmp_sal_treaty_rows ON COMMIT DROP AS
    SELECT row_number() OVER (ORDER BY t.Row, t.AutoNumber)::integer AS Row,
           CASE WHEN EXISTS (SELECT 1 FROM Sal.Tbl_ObjectTreaty o
                              WHERE o.Company = p_company AND o.RefRecNo = p_line AND o.DRecNo = t.DRecNo)
                THEN t.DRecNo END AS DRecNo,
           coalesce(t.DRefServiceName, 1)::smallint AS KindOfService, t.RNBarCode, t.RNObject, t.RNScruple, t.Qty,
           coalesce(t.Rate, 0) AS Rate, t.RNValuta, coalesce(t.CurRate, 0) AS CurRate
      FROM Sal.Tbl_TempExportation t
     WHERE t.Company = p_company AND t.UserID = p_user AND t.SessionPid = pg_backend_pid() AND t.AdvertNo = '1';
    SELECT count(*) INTO v_count FROM tmp_sal_treaty_rows;
    IF v_count = 0 THEN
        RAISE EXCEPTION 'کد محصول را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM tmp_sal_treaty_rows r WHERE r.RNObject IS NULL) THEN
        RAISE EXCEPTION 'کد محصول را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Sal.Tbl_ObjectTreaty o
     WHERE o.Company = p_company AND o.RefRecNo = p_line
       AND NOT EXISTS (SELECT 1 FROM tmp_sal_treaty_rows r WHERE r.DRecNo = o.DRecNo);
    UPDATE Sal.Tbl_ObjectTreaty o
       SET Row = r.Row, KindOfService = r.KindOfService, RefBarCode = r.RNBarCode, RefObject = r.RNObject,
           RefScruple = r.RNScruple, Qty = r.Qty, Rate = r.Rate, RNValuta = r.RNValuta, CurRate = r.CurRate
      FROM tmp_sal_treaty_rows r
     WHERE o.Company = p_company AND o.RefRecNo = p_line AND o.DRecNo = r.DRecNo
       AND (o.Row, o.KindOfService, o.RefBarCode, o.RefObject, o.RefScruple, o.Qty, o.Rate, o.RNValuta, o.CurRate)
           IS DISTINCT FROM (r.Row, r.KindOfService, r.RNBarCode, r.RNObject, r.RNScruple, r.Qty, r.Rate, r.RNValuta,
                             r.CurRate);
    SELECT count(*) INTO v_count FROM tmp_sal_treaty_rows r WHERE r.DRecNo IS NULL;
    IF v_count > 0 THEN
        v_key := Main.Fun_TakeKeys(p_company, 'Sal', 'Tbl_ObjectTreaty', v_count);
        INSERT INTO Sal.Tbl_ObjectTreaty (DRecNo, Company, RefRecNo, Row, KindOfService, RefBarCode, RefObject,
                                          RefScruple, Qty, PriQty, Rate, RNValuta, CurRate)
        SELECT v_key - 1 + row_number() OVER (ORDER BY r.Row), p_company, p_line, r.Row, r.KindOfService, r.RNBarCode,
               r.RNObject, r.RNScruple, r.Qty, 0, r.Rate, r.RNValuta, r.CurRate
          FROM tmp_sal_treaty_rows r WHERE r.DRecNo IS NULL;
    END IF;
    UPDATE Sal.Tbl_DetailTreaty d
       SET TotAmount = (SELECT coalesce(sum(o.Qty * CASE WHEN o.Rate > 0 THEN o.Rate ELSE o.CurRate END), 0)
                          FROM Sal.Tbl_ObjectTreaty o WHERE o.Company = p_company AND o.RefRecNo = p_line)
     WHERE d.Company = p_company AND d.RecNo = p_line;
    DROP TABLE tmp_sal_treaty_rows;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveTreaty(integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_SaveTreaty IS
    'Replaces a sale contract line''s items by the session''s working rows. Called by Sal.SP_SaveTreatyLine.';
