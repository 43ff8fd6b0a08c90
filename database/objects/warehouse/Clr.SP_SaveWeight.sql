-- Saves a weighing ticket, header, rows and carriage row, in the caller's transaction; any refusal leaves
-- nothing written.
--
-- p_header: RecNo (0 for a new ticket), DocumentNo (typed, with manual numbering), FiscalYear, DocumentDate,
--   IndexBase (1-5), RefFormal (the party), FullDes, and RecordVersion: the version of the stored ticket
--   ('clr.weight') its window read; a ticket changed since is refused (SQLSTATE TV001).
-- p_lines: the rows in order, each with DRecNo (0 for a new row), RecNoAdvert (the base row, bases 3 and 5),
--   RNObject, RNScruple (the weighing unit, 100 by default), FirstWeight, LastWeight, LessWeight (numbers,
--   "," groups allowed), Des and SpecialLink (the number the session user's scratch special sets of the
--   row, TagSystem 3, are attached by: its DRecNo for a stored row) and RNBarCode (one of the item's
--   barcodes, or none; its text is taken from the barcode); stored rows not sent are deleted.
-- A row whose link has attached sets takes their distinct values as its one stored set, and their stock
-- key as its attribute text; a row without takes its stored set on while its item stays, else loses it.
-- The user's scratch sets of ticket rows go at the end.
-- p_carry: IndexCompany (0 typed names, 1 registered), RNCompany, NameCompany, RNEmployee, NameEmployee,
--   IndexTransport, Plaque, CertificateNo, ManifestNo, ManifestDate, CostCarry.
-- A base row (bases 3 and 5) must be one the ticket may take: a confirmed goods request row, or a confirmed
-- sale row of a sale remittance kind, which is weighed out only up to what is left of it.
-- Rights: 1331 for a new ticket, 1332 for a stored one. The net quantities and the state are worked here:
-- state 3 when every row has both weights, else 1 for incoming bases (1, 2) and 2 for outgoing ones.
-- Refusals of a row raise SQLSTATE TL001 with the row's position (from 1) as DETAIL.
-- Result: the ticket's RecNo.
DROP FUNCTION IF EXISTS Clr.SP_SaveWeight(jsonb, jsonb, jsonb);
CREATE FUNCTION Clr.SP_SaveWeight(p_header jsonb, p_lines jsonb, p_carry jsonb)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_h jsonb := (SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}') FROM jsonb_each(p_header) e);
    v_c jsonb := (SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}') FROM jsonb_each(coalesce(p_carry, '{}')) e);
    v_actor record := Clr.Fun_Actor(nullif(v_h ->> 'company', '')::integer);
    v_company integer := v_actor.Company;
    v_recno integer := coalesce(nullif(v_h ->> 'recno', '')::integer, 0);
    v_new boolean := v_recno <= 0;
    v_old Clr.Tbl_HeadWeight%ROWTYPE;
    h Clr.Tbl_HeadWeight%ROWTYPE;
    v_year record;
    v_numbering record;
    v_bad record;
    v_count integer;
    v_key integer;
    v_reason text;
    v_registered boolean := coalesce(nullif(v_c ->> 'indexcompany', '')::integer, 0) = 1;
    v_carrier integer := 0;
    v_driver integer := 0;
BEGIN
    PERFORM Clr.SP_RequireRight(CASE WHEN v_new THEN 1331 ELSE 1332 END);
    IF NOT v_new THEN
        SELECT * INTO v_old FROM Clr.Tbl_HeadWeight w WHERE w.Company = v_company AND w.RecNo = v_recno FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM Main.SP_CheckRecordVersion('clr.weight', v_company, ARRAY[v_recno::text],
                                           nullif(v_h ->> 'recordversion', '')::bigint);
        v_reason := Clr.Fun_WeightLocked(v_company, v_recno);
        IF v_reason IS NOT NULL THEN
            RAISE EXCEPTION '%', v_reason USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    h := jsonb_populate_record(NULL::Clr.Tbl_HeadWeight, v_h);
    IF h.IndexBase IS NULL OR h.IndexBase NOT BETWEEN 1 AND 5 THEN
        RAISE EXCEPTION 'نوع استفاده نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(h.DocumentDate), false) THEN
        RAISE EXCEPTION 'تاریخ نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT y.StartFiscalYear, y.EndFiscalYear INTO v_year FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = v_company AND y.StartFiscalYear = h.FiscalYear;
    IF NOT FOUND OR h.DocumentDate < v_year.StartFiscalYear OR h.DocumentDate > v_year.EndFiscalYear
       OR (NOT v_new AND v_old.FiscalYear <> h.FiscalYear) THEN
        RAISE EXCEPTION 'تاریخ ورودی باید در محدوده سال مالی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM View_Acc_ListFormal f
                    WHERE f.Company = v_company AND f.RecNo = h.RefFormal AND f.Active = 1
                      AND f.StateFormal IN (2, 3, 4, 5, 9)) THEN
        RAISE EXCEPTION 'لطفا طرف مقابل را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;

    SELECT k.Carrier, k.Driver INTO v_carrier, v_driver FROM Clr.Fun_CarrierKeys(v_company, v_c) k;

    -- The rows, with their item's units, their base row and their net quantities.
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_WeightLines (Line integer, DRecNo integer, RecNoAdvert integer,
        IndexAdvert integer, AdvertNo integer, RNObject integer, RNScruple integer, FirstWeight numeric,
        LastWeight numeric, LessWeight numeric, NetWeight numeric, FinalWeight numeric, PriWeight numeric,
        ForWeight numeric, Des varchar(500), Found boolean, BaseFound boolean, SpecialLink integer,
        SerialObject varchar(100), RNBarCode integer, BarCode varchar(100)) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_WeightLines');
    TRUNCATE pg_temp.Tmp_Clr_WeightLines;
    INSERT INTO pg_temp.Tmp_Clr_WeightLines (Line, DRecNo, RecNoAdvert, RNObject, RNScruple, FirstWeight, LastWeight,
                                             LessWeight, Des, SpecialLink, RNBarCode)
    SELECT l.n, coalesce(nullif(l.e ->> 'drecno', '')::integer, 0), nullif(nullif(l.e ->> 'recnoadvert', '')::integer, 0),
           nullif(l.e ->> 'rnobject', '')::integer, coalesce(nullif(nullif(l.e ->> 'rnscruple', '')::integer, 0), 100),
           coalesce(nullif(replace(l.e ->> 'firstweight', ',', ''), '')::numeric, 0),
           coalesce(nullif(replace(l.e ->> 'lastweight', ',', ''), '')::numeric, 0),
           coalesce(nullif(replace(l.e ->> 'lessweight', ',', ''), '')::numeric, 0), l.e ->> 'des',
           nullif(nullif(l.e ->> 'speciallink', '')::integer, 0), nullif(nullif(l.e ->> 'rnbarcode', '')::integer, 0)
      FROM jsonb_array_elements(coalesce(p_lines, '[]')) WITH ORDINALITY AS x(v, n)
     CROSS JOIN LATERAL (SELECT x.n::integer AS n,
                                (SELECT jsonb_object_agg(lower(k.key), k.value) FROM jsonb_each(x.v) k) AS e) l;
    SELECT count(*) INTO v_count FROM pg_temp.Tmp_Clr_WeightLines;
    IF v_count = 0 THEN
        RAISE EXCEPTION 'کد کالا را وارد کنید' USING ERRCODE = 'TL001', DETAIL = '1';
    END IF;
    -- The base row of a goods request: a confirmed request row of the company, of the row's item.
    UPDATE pg_temp.Tmp_Clr_WeightLines l SET IndexAdvert = 1163, AdvertNo = b.DocumentNo, BaseFound = true
      FROM Tbl_Clr_DetailDocument d
      JOIN Tbl_Clr_HeadDocument b ON b.Company = d.Company AND b.RecNo = d.RefRecNo
     WHERE h.IndexBase = 5 AND d.Company = v_company AND d.DRecNo = l.RecNoAdvert AND d.DIndexDocument = 1163
       AND b.IndexState >= 2 AND d.RNObject = l.RNObject;
    -- The base row of a sale remittance: a confirmed goods row of the row's item, of a sale document of a
    -- kind the warehouse takes as a sale remittance (ClrSaleCode) and of a process the user may view. The
    -- rows are locked until the commit, so two tickets cannot weigh out the same remainder (below).
    IF h.IndexBase = 3 AND to_regprocedure('sal.fun_hiddenprocesses()') IS NOT NULL THEN
        PERFORM 1 FROM Sal.Tbl_DetailDocument d
         WHERE d.Company = v_company AND d.DRecNo IN (SELECT l.RecNoAdvert FROM pg_temp.Tmp_Clr_WeightLines l)
         ORDER BY d.DRecNo FOR NO KEY UPDATE;
        UPDATE pg_temp.Tmp_Clr_WeightLines l SET IndexAdvert = b.IndexDocument, AdvertNo = b.DocumentNo,
               BaseFound = true
          FROM Sal.Tbl_DetailDocument d
          JOIN Sal.Tbl_HeadDocument b ON b.Company = d.Company AND b.RecNo = d.RefRecNo
         WHERE d.Company = v_company AND d.DRecNo = l.RecNoAdvert AND d.DIndexStatus = 2
           AND coalesce(d.KindOfService, 1) = 1 AND d.RNObject = l.RNObject
           AND NOT (coalesce(b.RefProcess, 0) = ANY (Clr.Fun_HiddenSaleProcesses()))
           AND b.IndexDocument::text = ANY (coalesce((SELECT string_to_array(translate(m.ClrSaleCode, ' ()', ''), ',')
                                                         FROM Main.Tbl_SystemManager m WHERE m.Company = v_company),
                                                        '{}'));
    END IF;
    UPDATE pg_temp.Tmp_Clr_WeightLines l
       SET Found = o.RecNo IS NOT NULL, NetWeight = n.NetWeight, FinalWeight = n.FinalWeight,
           PriWeight = n.PriWeight, ForWeight = n.ForWeight,
           RecNoAdvert = CASE WHEN h.IndexBase IN (3, 5) THEN l.RecNoAdvert END,
           BarCode = (SELECT b.BarCode FROM Tbl_Clr_ObjectBarCode b
                       WHERE b.Company = v_company AND b.RecNo = x.RNBarCode AND b.RNObject = x.RNObject)
      FROM pg_temp.Tmp_Clr_WeightLines x
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = v_company AND o.RecNo = x.RNObject
     CROSS JOIN LATERAL Clr.Fun_WeightNet(x.FirstWeight, x.LastWeight, x.LessWeight, x.RNScruple, o.RNScruple,
                                          o.RNSecScruple, o.Each, o.Equal) n
     WHERE x.Line = l.Line;
    SELECT q.Line, q.Message INTO v_bad
      FROM (SELECT l.Line,
                   CASE WHEN h.IndexBase IN (3, 5) AND NOT coalesce(l.BaseFound, false)
                             THEN 'شماره "' || CASE h.IndexBase WHEN 3 THEN 'حواله فروش' ELSE 'درخواست کالا' END
                                  || '" را وارد کنید.'
                        WHEN NOT l.Found THEN 'کد کالا را وارد کنید'
                        WHEN l.RNBarCode IS NOT NULL AND l.BarCode IS NULL THEN 'بارکد ردیف از کالای آن نمی باشد.'
                        WHEN l.FirstWeight < 0 OR l.LastWeight < 0 OR l.LessWeight < 0 THEN 'وزن نمی تواند منفی باشد.'
                        WHEN h.IndexBase IN (1, 2) AND l.FirstWeight <= 0 THEN 'وزن با بار را مشخص کنید.'
                        WHEN h.IndexBase IN (3, 4) AND l.LastWeight <= 0 THEN 'وزن بدون بار را مشخص کنید.'
                        WHEN l.FirstWeight > 0 AND l.LastWeight > 0 AND l.FinalWeight < 0
                             THEN 'وزن خالص نمی تواند منفی باشد.'
                        WHEN l.DRecNo > 0 AND (v_new OR NOT EXISTS (SELECT 1 FROM Clr.Tbl_DetailWeight d
                                                                      WHERE d.Company = v_company AND d.DRecNo = l.DRecNo
                                                                        AND d.RefRecNo = v_recno))
                             THEN 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' END AS Message
              FROM pg_temp.Tmp_Clr_WeightLines l) q
     WHERE q.Message IS NOT NULL ORDER BY q.Line LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = v_bad.Message, DETAIL = v_bad.Line::text;
    END IF;
    -- A sale row is weighed out up to what is left of it (in its own unit): what was sold less what
    -- warehouse documents delivered without a weighing and what other tickets weighed. Rows whose base and
    -- weight stay as stored are not asked again.
    IF h.IndexBase = 3 THEN
        SELECT l.Line INTO v_bad
          FROM pg_temp.Tmp_Clr_WeightLines l
          JOIN Sal.Tbl_DetailDocument d ON d.Company = v_company AND d.DRecNo = l.RecNoAdvert
          JOIN Sal.Tbl_HeadDocument b ON b.Company = d.Company AND b.RecNo = d.RefRecNo
          JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
         WHERE l.FinalWeight > 0
           AND NOT EXISTS (SELECT 1 FROM Clr.Tbl_DetailWeight s
                            WHERE s.Company = v_company AND s.DRecNo = l.DRecNo AND s.RefRecNo = v_recno
                              AND s.RecNoAdvert = l.RecNoAdvert AND s.FinalWeight >= l.FinalWeight)
           AND round(CASE WHEN d.RNScruple = 100 OR coalesce(o.Equal, 0) = 0 THEN l.FinalWeight
                          ELSE l.FinalWeight * o.Each / o.Equal END, 3)
               > round(coalesce(d.Qty, 0)
                       - (SELECT coalesce(sum(CASE WHEN d.RNScruple = o.RNScruple THEN t.PriValue ELSE t.ForValue END), 0)
                            FROM Tbl_Clr_DetailDocument t
                           WHERE t.Company = d.Company AND t.RecNoAdvert = d.DRecNo AND t.IndexAdvert = b.IndexDocument
                             AND t.RNObject = d.RNObject AND t.RefWeight IS NULL)
                       - (SELECT coalesce(sum(CASE WHEN d.RNScruple = 100 OR coalesce(o.Equal, 0) = 0 THEN t.FinalWeight
                                                   ELSE t.FinalWeight * o.Each / o.Equal END), 0)
                            FROM Clr.Tbl_DetailWeight t
                           WHERE t.Company = d.Company AND t.RecNoAdvert = d.DRecNo AND t.IndexAdvert = b.IndexDocument
                             AND t.RefRecNo <> v_recno), 3)
         ORDER BY l.Line LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = 'مقدار توزین شده بیش از مانده حواله فروش می باشد.',
                DETAIL = v_bad.Line::text;
        END IF;
    END IF;
    SELECT max(l.Line) AS Line INTO v_bad FROM pg_temp.Tmp_Clr_WeightLines l
     GROUP BY l.RNObject, coalesce(l.RecNoAdvert, 0) HAVING count(*) > 1 ORDER BY 1 LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = 'در سند ورودی کالای تکراری وجود دارد.',
            DETAIL = v_bad.Line::text;
    END IF;
    -- A row a warehouse document took keeps its item and quantity, and stays.
    SELECT coalesce(l.Line, 0) AS Line INTO v_bad
      FROM Clr.Tbl_DetailWeight d
      LEFT JOIN pg_temp.Tmp_Clr_WeightLines l ON l.DRecNo = d.DRecNo
     WHERE NOT v_new AND d.Company = v_company AND d.RefRecNo = v_recno
       AND (l.Line IS NULL OR l.RNObject <> d.RNObject OR l.FinalWeight <> d.FinalWeight)
       AND EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument w WHERE w.Company = d.Company AND w.RefWeight = d.DRecNo)
     ORDER BY 1 LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = 'سند توزین انتخابی در انبار استفاده شده است.',
            DETAIL = v_bad.Line::text;
    END IF;

    -- The number, under the lock every writer of ticket numbers takes, held to the commit.
    SELECT n.Automatic, n.StartNumber, n.EndNumber INTO v_numbering
      FROM Tbl_Main_FiscalYearNumber n
      JOIN Tbl_Main_DocumentNumber k ON k.Company = n.Company AND k.RecNo = n.RecNo
     WHERE n.Company = v_company AND n.StartFiscalYear = h.FiscalYear AND k.IndexDocument = 1164
     LIMIT 1;
    PERFORM pg_advisory_xact_lock(v_company, hashtext(lower('Clr.Tbl_HeadWeight.DocumentNo')));
    IF coalesce(v_numbering.Automatic, 1) = 1 THEN
        IF v_new THEN
            SELECT greatest(coalesce(max(w.DocumentNo), 0) + 1, coalesce(v_numbering.StartNumber, 1)) INTO h.DocumentNo
              FROM Clr.Tbl_HeadWeight w WHERE w.Company = v_company AND w.FiscalYear = h.FiscalYear;
        ELSE
            h.DocumentNo := v_old.DocumentNo;
        END IF;
    ELSIF coalesce(h.DocumentNo, 0) = 0 THEN
        RAISE EXCEPTION 'لطفا شماره سند را وارد کنيد.' USING ERRCODE = 'check_violation';
    ELSIF EXISTS (SELECT 1 FROM Clr.Tbl_HeadWeight w
                   WHERE w.Company = v_company AND w.FiscalYear = h.FiscalYear AND w.DocumentNo = h.DocumentNo
                     AND w.RecNo <> v_recno) THEN
        RAISE EXCEPTION 'شماره سند تکراري مي باشد' USING ERRCODE = 'unique_violation';
    END IF;
    IF v_numbering.StartNumber IS NOT NULL
       AND (h.DocumentNo < v_numbering.StartNumber OR h.DocumentNo > v_numbering.EndNumber) THEN
        RAISE EXCEPTION 'شماره سند در محدوده تعریف شده نمی باشد.' USING ERRCODE = 'check_violation';
    END IF;

    h.Company := v_company;
    h.IndexStatus := CASE WHEN EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_WeightLines l
                                        WHERE l.FirstWeight = 0 OR l.LastWeight = 0)
                          THEN CASE WHEN h.IndexBase IN (1, 2) THEN 1 ELSE 2 END ELSE 3 END;
    IF v_new THEN
        h.RecNo := Main.Fun_TakeKeysByBlock(v_company, 'Clr', 'Tbl_HeadWeight');
        INSERT INTO Clr.Tbl_HeadWeight (Company, RecNo, FiscalYear, DocumentNo, DocumentDate, IndexBase, RefFormal,
                                        RefIssuant, RefSeconder, IndexStatus, FullDes)
        VALUES (v_company, h.RecNo, h.FiscalYear, h.DocumentNo, h.DocumentDate, h.IndexBase, h.RefFormal,
                v_actor.UserID, 0, h.IndexStatus, h.FullDes);
    ELSE
        h.RecNo := v_recno;
        UPDATE Clr.Tbl_HeadWeight w SET DocumentNo = h.DocumentNo, DocumentDate = h.DocumentDate,
               IndexBase = h.IndexBase, RefFormal = h.RefFormal, IndexStatus = h.IndexStatus, FullDes = h.FullDes
         WHERE w.Company = v_company AND w.RecNo = v_recno;
        DELETE FROM Clr.Tbl_DetailDocumentSpecial s
         WHERE s.Company = v_company AND s.TagSystem = 3
           AND s.RefDRecNoSale IN (SELECT d.DRecNo FROM Clr.Tbl_DetailWeight d
                                    WHERE d.Company = v_company AND d.RefRecNo = v_recno
                                      AND d.DRecNo NOT IN (SELECT l.DRecNo FROM pg_temp.Tmp_Clr_WeightLines l));
        DELETE FROM Clr.Tbl_DetailWeight d
         WHERE d.Company = v_company AND d.RefRecNo = v_recno
           AND d.DRecNo NOT IN (SELECT l.DRecNo FROM pg_temp.Tmp_Clr_WeightLines l);
        UPDATE Clr.Tbl_DetailWeight d SET Row = l.Line, RecNoAdvert = l.RecNoAdvert, IndexAdvert = l.IndexAdvert,
               AdvertNo = l.AdvertNo, RNObject = l.RNObject, FirstWeight = l.FirstWeight, LastWeight = l.LastWeight,
               NetWeight = l.NetWeight, LessWeight = l.LessWeight, FinalWeight = l.FinalWeight,
               PriWeight = l.PriWeight, ForWeight = l.ForWeight, Des = l.Des, RNBarCode = l.RNBarCode,
               BarCode = l.BarCode
          FROM pg_temp.Tmp_Clr_WeightLines l
         WHERE d.Company = v_company AND d.DRecNo = l.DRecNo AND l.DRecNo > 0;
    END IF;
    SELECT count(*) INTO v_count FROM pg_temp.Tmp_Clr_WeightLines l WHERE l.DRecNo = 0;
    IF v_count > 0 THEN
        v_key := Main.Fun_TakeKeysByBlock(v_company, 'Clr', 'Tbl_DetailWeight', v_count);
        UPDATE pg_temp.Tmp_Clr_WeightLines l SET DRecNo = v_key + n.Position - 1
          FROM (SELECT x.Line, (row_number() OVER (ORDER BY x.Line))::integer AS Position
                  FROM pg_temp.Tmp_Clr_WeightLines x WHERE x.DRecNo = 0) n
         WHERE l.Line = n.Line;
        INSERT INTO Clr.Tbl_DetailWeight (Company, DRecNo, RefRecNo, Row, RecNoAdvert, IndexAdvert, AdvertNo, RNObject,
                                          FirstWeight, LastWeight, NetWeight, LessWeight, FinalWeight, PriWeight,
                                          ForWeight, Des, RNBarCode, BarCode)
        SELECT v_company, l.DRecNo, h.RecNo, l.Line, l.RecNoAdvert,
               l.IndexAdvert, l.AdvertNo, l.RNObject, l.FirstWeight, l.LastWeight, l.NetWeight, l.LessWeight,
               l.FinalWeight, l.PriWeight, l.ForWeight, l.Des, l.RNBarCode, l.BarCode
          FROM pg_temp.Tmp_Clr_WeightLines l WHERE l.DRecNo BETWEEN v_key AND v_key + v_count - 1;
    END IF;

    -- The rows' special values (above).
    DELETE FROM Clr.Tbl_DetailDocumentSpecial s
     USING pg_temp.Tmp_Clr_WeightLines l
     WHERE s.Company = v_company AND s.TagSystem = 3 AND s.RefDRecNoSale = l.DRecNo
       AND (s.RNObject <> l.RNObject
            OR EXISTS (SELECT 1 FROM Clr.Tbl_DetailTempSpecial t
                        WHERE t.Company = v_company AND t.UserID = v_actor.UserID AND t.TagSystem = 3
                          AND t.RefDRecNoSale = l.SpecialLink AND t.RNObject = l.RNObject AND t.Selected = 1));
    FOR v_bad IN SELECT l.DRecNo, l.RNObject, l.SpecialLink FROM pg_temp.Tmp_Clr_WeightLines l
                  WHERE EXISTS (SELECT 1 FROM Clr.Tbl_DetailTempSpecial t
                                 WHERE t.Company = v_company AND t.UserID = v_actor.UserID AND t.TagSystem = 3
                                   AND t.RefDRecNoSale = l.SpecialLink AND t.RNObject = l.RNObject
                                   AND t.Selected = 1)
    LOOP
        v_key := Main.Fun_TakeKeysByBlock(v_company, 'Clr', 'Tbl_DetailDocumentSpecial', 1);
        INSERT INTO Clr.Tbl_DetailDocumentSpecial (RecNo, Company, TagSystem, RefDRecNoSale, RNGroup, UserID, RNObject)
        VALUES (v_key, v_company, 3, v_bad.DRecNo,
                (SELECT g.RNGroup FROM Tbl_Clr_GroupObject g WHERE g.Company = v_company AND g.RNObject = v_bad.RNObject
                  LIMIT 1), nullif(v_actor.UserID, 0), v_bad.RNObject);
        INSERT INTO Clr.Tbl_DetailDocumentSpecialAndValue (Company, refRecNo, SpecialID, SpecialValue)
        SELECT DISTINCT v_company, v_key, v.SpecialID, btrim(v.SpecialValue)
          FROM Clr.Tbl_DetailTempSpecial t
          JOIN Clr.Tbl_DetailTempSpecialAndValue v ON v.refRecNo = t.AutoNumber
         WHERE t.Company = v_company AND t.UserID = v_actor.UserID AND t.TagSystem = 3
           AND t.RefDRecNoSale = v_bad.SpecialLink AND t.RNObject = v_bad.RNObject AND t.Selected = 1;
        UPDATE pg_temp.Tmp_Clr_WeightLines l
           SET SerialObject = nullif((SELECT dbo.getSpecialObjectWithControlStock(t.AutoNumber, 1)
                                        FROM Clr.Tbl_DetailTempSpecial t
                                       WHERE t.Company = v_company AND t.UserID = v_actor.UserID AND t.TagSystem = 3
                                         AND t.RefDRecNoSale = v_bad.SpecialLink AND t.RNObject = v_bad.RNObject
                                         AND t.Selected = 1
                                       ORDER BY t.Row, t.AutoNumber LIMIT 1), '')
         WHERE l.DRecNo = v_bad.DRecNo;
    END LOOP;
    UPDATE Clr.Tbl_DetailWeight d SET SerialObject = NULL
     WHERE d.Company = v_company AND d.RefRecNo = h.RecNo AND d.SerialObject IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM Clr.Tbl_DetailDocumentSpecial s
                        WHERE s.Company = v_company AND s.TagSystem = 3 AND s.RefDRecNoSale = d.DRecNo);
    UPDATE Clr.Tbl_DetailWeight d SET SerialObject = l.SerialObject
      FROM pg_temp.Tmp_Clr_WeightLines l
     WHERE d.Company = v_company AND d.DRecNo = l.DRecNo AND l.SerialObject IS NOT NULL;
    DELETE FROM Clr.Tbl_DetailTempSpecial t
     WHERE t.Company = v_company AND t.UserID = v_actor.UserID AND t.TagSystem = 3;

    -- The ticket's one carriage row.
    UPDATE Tbl_Clr_InfoCarry c SET IndexCompany = CASE WHEN v_registered THEN 1 ELSE 0 END,
           RNCompany = v_carrier, RNEmployee = v_driver,
           NameCompany = CASE WHEN v_registered THEN NULL ELSE btrim(v_c ->> 'namecompany') END,
           NameEmployee = CASE WHEN v_registered THEN NULL ELSE btrim(v_c ->> 'nameemployee') END,
           IndexTransport = coalesce(nullif(v_c ->> 'indextransport', '')::integer, 0), Plaque = v_c ->> 'plaque',
           CertificateNo = v_c ->> 'certificateno', ManifestNo = btrim(v_c ->> 'manifestno'),
           ManifestDate = v_c ->> 'manifestdate',
           CostCarry = coalesce(nullif(replace(v_c ->> 'costcarry', ',', ''), '')::numeric, 0)
     WHERE c.Company = v_company AND c.IndexType = 2 AND c.RefWeight = h.RecNo;
    IF NOT FOUND THEN
        INSERT INTO Tbl_Clr_InfoCarry (Company, DRecNo, IndexType, RefWeight, IndexCompany, RNCompany, RNEmployee,
                                       NameCompany, NameEmployee, IndexTransport, Plaque, CertificateNo, ManifestNo,
                                       ManifestDate, CostCarry)
        VALUES (v_company, Main.Fun_TakeKeysByBlock(v_company, 'dbo', 'Tbl_Clr_InfoCarry'), 2, h.RecNo,
                CASE WHEN v_registered THEN 1 ELSE 0 END, v_carrier, v_driver,
                CASE WHEN v_registered THEN NULL ELSE btrim(v_c ->> 'namecompany') END,
                CASE WHEN v_registered THEN NULL ELSE btrim(v_c ->> 'nameemployee') END,
                coalesce(nullif(v_c ->> 'indextransport', '')::integer, 0), v_c ->> 'plaque', v_c ->> 'certificateno',
                btrim(v_c ->> 'manifestno'), v_c ->> 'manifestdate',
                coalesce(nullif(replace(v_c ->> 'costcarry', ',', ''), '')::numeric, 0));
    END IF;
    RETURN h.RecNo;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveWeight(jsonb, jsonb, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SaveWeight(jsonb, jsonb, jsonb) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_SaveWeight IS
    'Saves a weighing ticket, its rows and carriage row, with its checks, net quantities, state and number; returns its RecNo. Called by the ticket window (WeightData::fSave).';
