-- Saves a declaration of adjusted purchase prices of the session's company with its rows, and returns its
-- key: a new one (p_recno 0, right 3116) or a temporary one changed (right 3117), refused once a purchase
-- receipt of one of its items and units is dated after its start date. Each row names an item (kind 1) in one of
-- its two units or a sale service (kind 2) in its unit, and may name the item's barcode of that unit, a
-- detail-account group and a seller (a person or a company detail account) of the company. The number is given, or with automatic
-- numbering (or none given) the next one, under the numbering lock; the day number is set once. The rows,
-- [{"KindOfService", "RefObject", "RefScruple", "RefBarCode", "RefGroup", "RefPersona", "RefCompany", "LowQty",
-- "HighQty", "Rate", "IndexTypePrice"}], replace the stored ones. p_version: the version of the declaration
-- ('clr.buydeclaration') its window read; a stored one changed since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS Clr.SP_SaveBuyDeclaration(integer, text, integer, text, text, jsonb, integer);
CREATE OR REPLACE FUNCTION Clr.SP_SaveBuyDeclaration(p_recno integer, p_fiscal_year text, p_document_no integer,
                                                     p_start text, p_des text, p_rows jsonb,
                                                     p_company integer DEFAULT NULL, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_year record;
    v_old record;
    v_numbering record;
    v_key integer := coalesce(p_recno, 0);
    v_no integer := nullif(p_document_no, 0);
    v_day integer;
    v_bad record;
    v_first integer;
    v_locked text;
BEGIN
    PERFORM Clr.SP_RequireRight(CASE WHEN v_key = 0 THEN 3116 ELSE 3117 END);
    SELECT y.RecNo, y.StartFiscalYear, y.EndFiscalYear INTO v_year FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = v_actor.Company AND y.StartFiscalYear = p_fiscal_year;
    IF v_year.RecNo IS NULL THEN
        RAISE EXCEPTION 'سال مالی نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_start), false) THEN
        RAISE EXCEPTION 'تاریخ نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_start NOT BETWEEN v_year.StartFiscalYear AND v_year.EndFiscalYear THEN
        RAISE EXCEPTION 'تاریخ ورودی باید در محدوده سال مالی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_key <> 0 THEN
        SELECT h.* INTO v_old FROM Tbl_Clr_HeadObjectBuyDeclaration h
         WHERE h.Company = v_actor.Company AND h.RecNo = v_key FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'سند پیدا نشد.' USING ERRCODE = 'no_data_found';
        END IF;
        IF v_old.IndexStatus <> 1 THEN
            RAISE EXCEPTION 'فقط سند موقت قابل تغییر است.' USING ERRCODE = 'check_violation';
        END IF;
        v_locked := Clr.Fun_BuyDeclarationLocked(v_key, v_actor.Company);
        IF v_locked IS NOT NULL THEN
            RAISE EXCEPTION '%', v_locked USING ERRCODE = 'check_violation';
        END IF;
        PERFORM Main.SP_CheckRecordVersion('clr.buydeclaration', v_actor.Company, ARRAY[v_key::text], p_version);
    END IF;

    -- The rows, each checked before anything is written.
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_BuyDeclarationRows (
        Row integer, KindOfService smallint, RefObject integer, RefScruple integer, RefBarCode integer,
        RefGroup integer, RefPersona integer, RefCompany integer, LowQty numeric, HighQty numeric, Rate numeric,
        IndexTypePrice smallint) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_BuyDeclarationRows');
    DELETE FROM Tmp_Clr_BuyDeclarationRows;
    INSERT INTO Tmp_Clr_BuyDeclarationRows
    SELECT e.n, coalesce((e.v ->> 'KindOfService')::smallint, 1), (e.v ->> 'RefObject')::integer,
           (e.v ->> 'RefScruple')::integer, (e.v ->> 'RefBarCode')::integer, (e.v ->> 'RefGroup')::integer,
           (e.v ->> 'RefPersona')::integer, (e.v ->> 'RefCompany')::integer, Clr.Fun_RateNumber(nullif(e.v ->> 'LowQty', '')) * CASE WHEN nullif(e.v ->> 'LowQty', '') IS NOT NULL THEN 1 END,
           Clr.Fun_RateNumber(nullif(e.v ->> 'HighQty', '')) * CASE WHEN nullif(e.v ->> 'HighQty', '') IS NOT NULL THEN 1 END, Clr.Fun_RateNumber(e.v ->> 'Rate'),
           coalesce((e.v ->> 'IndexTypePrice')::smallint, 1)
      FROM jsonb_array_elements(coalesce(p_rows, '[]')) WITH ORDINALITY AS e(v, n);
    SELECT q.Row, q.Error INTO v_bad FROM (
    SELECT t.Row, CASE
               WHEN t.KindOfService NOT IN (1, 2)
                 OR (t.KindOfService = 1 AND o.RecNo IS NULL) OR (t.KindOfService = 2 AND sv.RecNo IS NULL)
                   THEN 'کالا پیدا نشد.'
               WHEN t.RefScruple IS NULL THEN 'واحد سنجش را وارد نمایید.'
               WHEN (t.KindOfService = 1 AND t.RefScruple IS DISTINCT FROM o.RNScruple
                                         AND t.RefScruple IS DISTINCT FROM o.RNSecScruple)
                 OR (t.KindOfService = 2 AND t.RefScruple IS DISTINCT FROM sv.RNScruple)
                   THEN 'واحد سنجش کالا نیست.'
               WHEN t.RefBarCode IS NOT NULL AND (t.KindOfService <> 1 OR NOT EXISTS (
                        SELECT 1 FROM Tbl_Clr_ObjectBarCode b WHERE b.Company = v_actor.Company
                           AND b.RecNo = t.RefBarCode AND b.RNObject = t.RefObject AND b.RNScruple = t.RefScruple))
                   THEN 'بارکد از آن کالا و واحد سنجش آن نیست.'
               WHEN t.RefGroup IS NOT NULL AND NOT EXISTS (
                        SELECT 1 FROM Tbl_Acc_DefineGroupFormal g WHERE g.Company = v_actor.Company AND g.RecNo = t.RefGroup)
                   THEN 'گروه تفصیلی پیدا نشد.'
               WHEN (t.RefPersona IS NOT NULL AND t.RefCompany IS NOT NULL)
                 OR (t.RefPersona IS NOT NULL AND NOT EXISTS (
                        SELECT 1 FROM Tbl_Acc_DefinePersona f WHERE f.Company = v_actor.Company AND f.RecNo = t.RefPersona))
                 OR (t.RefCompany IS NOT NULL AND NOT EXISTS (
                        SELECT 1 FROM Tbl_Acc_DefineCompany f WHERE f.Company = v_actor.Company AND f.RecNo = t.RefCompany))
                   THEN 'تفصیلی فروشنده پیدا نشد.'
               WHEN coalesce(t.Rate, 0) <= 0 THEN 'مبلغ باید بزرگتر از صفر باشد.'
               WHEN t.IndexTypePrice NOT IN (1, 2) THEN 'نوع قیمت نامعتبر است.'
           END AS Error
      FROM Tmp_Clr_BuyDeclarationRows t
      LEFT JOIN Tbl_Clr_DefineObject o ON t.KindOfService = 1 AND o.Company = v_actor.Company AND o.RecNo = t.RefObject
      LEFT JOIN Sal.Tbl_DefineService sv ON t.KindOfService = 2 AND sv.Company = v_actor.Company
                                        AND sv.RecNo = t.RefObject) q
     WHERE q.Error IS NOT NULL ORDER BY q.Row LIMIT 1;
    IF v_bad.Row IS NOT NULL THEN
        RAISE EXCEPTION '%', 'ردیف ' || v_bad.Row || ': ' || v_bad.Error USING ERRCODE = 'check_violation';
    END IF;

    -- Numbers and day numbers under the locks every saver takes and holds to the commit.
    SELECT n.Automatic, n.StartNumber, n.EndNumber INTO v_numbering
      FROM Tbl_Main_FiscalYearNumber n
      JOIN Tbl_Main_DocumentNumber k ON k.Company = n.Company AND k.RecNo = n.RecNo
     WHERE n.Company = v_actor.Company AND n.StartFiscalYear = p_fiscal_year AND k.IndexDocument = 3499
     LIMIT 1;
    PERFORM pg_advisory_xact_lock(v_actor.Company, hashtext('tbl_clr_headobjectbuydeclaration.documentno'));
    IF coalesce(v_numbering.Automatic, 1) = 1 OR v_no IS NULL THEN
        IF v_key <> 0 THEN
            v_no := v_old.DocumentNo;
        ELSE
            SELECT greatest(coalesce(max(h.DocumentNo), 0) + 1, coalesce(v_numbering.StartNumber, 1)) INTO v_no
              FROM Tbl_Clr_HeadObjectBuyDeclaration h
             WHERE h.Company = v_actor.Company AND h.RNFiscalYear = v_year.RecNo;
        END IF;
    ELSIF EXISTS (SELECT 1 FROM Tbl_Clr_HeadObjectBuyDeclaration h
                   WHERE h.Company = v_actor.Company AND h.RNFiscalYear = v_year.RecNo AND h.DocumentNo = v_no
                     AND h.RecNo <> v_key) THEN
        RAISE EXCEPTION 'شماره تکراری است.' USING ERRCODE = 'unique_violation';
    END IF;
    IF v_numbering.StartNumber IS NOT NULL AND (v_no < v_numbering.StartNumber OR v_no > v_numbering.EndNumber) THEN
        RAISE EXCEPTION 'شماره سند در محدوده تعریف شده نمی باشد.' USING ERRCODE = 'check_violation';
    END IF;

    IF v_key = 0 THEN
        PERFORM pg_advisory_xact_lock(v_actor.Company, hashtext('tbl_clr_headobjectbuydeclaration.dayno'));
        SELECT coalesce(max(h.DayNo), 0) + 1 INTO v_day FROM Tbl_Clr_HeadObjectBuyDeclaration h
         WHERE h.Company = v_actor.Company AND h.StartDate = p_start;
        v_key := Main.Fun_TakeKeys(v_actor.Company, 'dbo', 'Tbl_Clr_HeadObjectBuyDeclaration', 1);
        INSERT INTO Tbl_Clr_HeadObjectBuyDeclaration (RecNo, Company, RNFiscalYear, DocumentNo, DayNo, StartDate,
                                                      IssuantId, IndexStatus, FullDes)
        VALUES (v_key, v_actor.Company, v_year.RecNo, v_no, v_day, p_start, v_actor.UserID, 1, p_des);
    ELSE
        UPDATE Tbl_Clr_HeadObjectBuyDeclaration h SET DocumentNo = v_no, StartDate = p_start, FullDes = p_des
         WHERE h.Company = v_actor.Company AND h.RecNo = v_key;
    END IF;

    DELETE FROM Tbl_Clr_DetailObjectBuyDeclaration r WHERE r.Company = v_actor.Company AND r.RefRecNo = v_key;
    IF EXISTS (SELECT 1 FROM Tmp_Clr_BuyDeclarationRows) THEN
        v_first := Main.Fun_TakeKeys(v_actor.Company, 'dbo', 'Tbl_Clr_DetailObjectBuyDeclaration',
                                     (SELECT count(*)::integer FROM Tmp_Clr_BuyDeclarationRows));
        INSERT INTO Tbl_Clr_DetailObjectBuyDeclaration (DRecNo, RefRecNo, Company, Row, KindOfService, RefObject,
                                                        RefScruple, RefBarCode, RefGroup, RefPersona, RefCompany,
                                                        LowQty, HighQty, Rate, IndexTypePrice)
        SELECT v_first + t.Row - 1, v_key, v_actor.Company, t.Row, t.KindOfService, t.RefObject, t.RefScruple,
               t.RefBarCode, t.RefGroup, t.RefPersona, t.RefCompany, t.LowQty, t.HighQty, round(t.Rate, 3),
               t.IndexTypePrice
          FROM Tmp_Clr_BuyDeclarationRows t;
    END IF;
    RETURN v_key;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveBuyDeclaration(integer, text, integer, text, text, jsonb, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SaveBuyDeclaration(integer, text, integer, text, text, jsonb, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SaveBuyDeclaration IS
    'Saves a declaration of adjusted purchase prices with its rows, numbered under the numbering lock.';
