-- The raw voucher lines of priced warehouse documents, for one user's posting run: every unposted stock-card
-- row of the documents (its value rounded to whole rials not 0, or a real price) becomes the lines of its
-- document kind's family, written to the transaction's pg_temp.Tmp_Clr_PostRaw, which
-- Clr.SP_FilterAndSaveDocument groups. The same walk writes the posting hold (Clr.Tbl_TempAccountingCardex,
-- every stock-card row of the run, these rows marked as met, for the write-back); a row another session holds
-- refuses the run, naming the first such document of p_documents.
-- p_cardex, when given, keeps only those stock-card rows.
-- Set-based: one statement reads the rows, one writes every line. With the grouping options p_indexinv and
-- p_indexformal of the run (Clr.SP_FilterAndSaveDocument's), rows whose lines are all grouped and all have
-- their accounts are summed per line key first, so a group of them costs one line, not one a row
-- (bench_posting, 2,000 documents: 20,000 raw lines in 44 ms, now about 30 lines in 20 ms); any other row
-- makes its own lines.
-- Families (T tax, L toll, P prepayment, C freight, G general freight and other costs, D deductions, S the
-- estimated price of a real-priced row): purchase receipts (1002, 1003), purchase returns (1081, 1082; a
-- correction row against fixed account 17),
-- every other kind (counterpart on the row's account, stock on the item's stock account) and the custody
-- kinds' two memorandum lines; purchase invoices (1167 to 1169) by purchasing's dbo.SP_Buy_InvoicePostingLines,
-- when installed. A line whose account the maps do not give is written with Error "*" and a
-- reason naming the document and row and where the account is set, so the voucher cannot be sent; lines of zero are not written. A row
-- without its own account takes the one its kind's automatic assignment gives (Clr.Fun_KindRowMoein).
-- Result: HaveRepair, 1 when a correction (price kind 3) was met.
DROP FUNCTION IF EXISTS Clr.SP_CreateDocument(integer, integer, integer[], integer[]);
DROP FUNCTION IF EXISTS Clr.SP_CreateDocument(integer, integer, integer[], integer[], integer, integer);
CREATE FUNCTION Clr.SP_CreateDocument(p_company integer, p_user integer, p_documents integer[],
                                      p_cardex integer[] DEFAULT NULL, p_indexinv integer DEFAULT NULL,
                                      p_indexformal integer DEFAULT NULL)
RETURNS TABLE (HaveRepair integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_session varchar := Main.Fun_SessionKey();
    v_p integer;
    v_repair integer;
    v_tax integer;
    v_toll integer;
    v_custody integer[];
    v_return_difference integer;
    v_held integer;
    v_pool boolean := coalesce(p_indexinv BETWEEN 1 AND 4 AND p_indexformal = 1, false);
BEGIN
    SELECT CASE WHEN v.ValutaDecimal = 1 THEN 3 ELSE 0 END INTO v_p
      FROM Tbl_Acc_DefineValuta v WHERE v.Company = p_company AND v.RecNo = dbo.Fun_Acc_BaseValuta(p_company);
    v_p := coalesce(v_p, 0);

    -- The raw lines live for the build's transaction only: the grouping reads them next, nothing later does
    -- (the posting window's refresh builds again). A temporary table, not the shared one: no index, no
    -- counter, no old lines to delete.
    DROP TABLE IF EXISTS pg_temp.Tmp_Clr_PostRaw;
    CREATE TEMP TABLE Tmp_Clr_PostRaw (LIKE Clr.Tbl_TempAccountingRaw INCLUDING DEFAULTS) ON COMMIT DROP;
    -- (a pooled line's first document and row, its last in RefRecNo and DRecNo)
    ALTER TABLE pg_temp.Tmp_Clr_PostRaw ALTER AutoNumber DROP NOT NULL, ADD FirstRefRecNo integer,
        ADD FirstDRecNo integer;

    -- The detail accounts the documents name, each once with its first kind (and that row's name).
    DROP TABLE IF EXISTS pg_temp.Tmp_Clr_PostFormals;
    CREATE TEMP TABLE Tmp_Clr_PostFormals ON COMMIT DROP AS
    SELECT DISTINCT ON (f.RecNo) f.RecNo, f.StateFormal, f.NameFormal
      FROM View_Acc_ListFormal f
     WHERE f.Company = p_company
       AND f.RecNo IN (SELECT h.RNFormal FROM Tbl_Clr_HeadDocument h
                        WHERE h.Company = p_company AND h.RecNo = ANY (p_documents)
                       UNION
                       SELECT d.RNDFormal FROM Tbl_Clr_DetailDocument d
                        WHERE d.Company = p_company AND d.RefRecNo = ANY (p_documents)
                       UNION
                       SELECT pr.RNConsignor FROM Tbl_Clr_DetailDocument d
                         JOIN Tbl_Clr_CardexObject c ON c.Company = d.Company AND c.RefDRecNo = d.DRecNo
                         JOIN Tbl_Clr_DetailPrice pr ON pr.Company = c.Company AND pr.RecNo = c.RefPrice
                        WHERE d.Company = p_company AND d.RefRecNo = ANY (p_documents))
     ORDER BY f.RecNo, f.StateFormal;
    ANALYZE pg_temp.Tmp_Clr_PostFormals;

    DROP TABLE IF EXISTS pg_temp.Tmp_Clr_PostRows;
    CREATE TEMP TABLE Tmp_Clr_PostRows ON COMMIT DROP AS
    -- each kind's templates once
    WITH tk AS MATERIALIZED (
        SELECT k.Kind, t.Company, t.ENDebtor, t.ENCreditor, t.ENBelong
          FROM (SELECT DISTINCT h.IndexDocument AS Kind FROM Tbl_Clr_HeadDocument h
                 WHERE h.Company = p_company AND h.RecNo = ANY (p_documents)) k
         CROSS JOIN LATERAL Clr.Fun_DesGroup(k.Kind) dg
          JOIN Tbl_Main_DesAccounting t ON t.Company = p_company AND t.RefSystem = dg.RefSystem
                                       AND t.IndexItems = dg.IndexItems)
    SELECT h.RecNo AS Document, h.DocumentNo, h.IndexDocument AS Kind, h.DateDetection, h.NoDetection,
           d.DRecNo, d.Row, d.RNObject, d.KindOfService, d.RNService, coalesce(d.DRNCellar, h.RNCellar) AS Cellar,
           c.RecNo AS Cardex, c.Tot AS HeldTot,
           -- unposted, not 0 in whole rials or a real price: the rows the send posts
           coalesce(c.AdvertNo, 0) = 0 AND (round(c.Tot, 0) <> 0 OR c.IndexKind = 2) AS Met,
           c.IndexKind AS PriceKind, round(c.Tot, v_p) AS Tot,
           round(coalesce(pr.Prepayment, 0), v_p) AS P,
           CASE WHEN pr.IndexKind = 3 THEN 0 ELSE round(coalesce(pr.CostCarry, 0), v_p) END AS C,
           round(coalesce(pr.CostCarryGeneric, 0) + coalesce(pr.Other, 0), v_p) AS G,
           round(coalesce(pr.RialTax, 0), v_p) AS T, round(coalesce(pr.RialToll, 0), v_p) AS L,
           round(coalesce(pr.StatutoryDeductions, 0), v_p) AS D,
           CASE WHEN pr.Valuta_Rate > 0 THEN round(coalesce(c.TotValuta, 0), v_p) ELSE 0 END AS V,
           CASE WHEN pr.Valuta_Rate > 0 THEN round(pr.Valuta_Rate, v_p) ELSE 0 END AS R,
           CASE WHEN pr.Valuta_Rate > 0 THEN c.RefValuta END AS Valuta,
           CASE WHEN c.IndexKind = 2 THEN coalesce((SELECT e.SumTot FROM Tbl_Clr_DetailPrice e
                                                     WHERE e.Company = p_company AND e.RefRecNo = d.DRecNo
                                                       AND e.IndexKind = 1 ORDER BY e.RecNo LIMIT 1), 0)
                ELSE 0 END AS S,
           pr.RNConsignor AS Consignor, nullif(d.AccRNMoein, 0) AS RowMoein, hf.StateFormal AS HeadFormalKind,
           -- a line's text where its kind has no template for its side: the document and the row's own text
           left(format('%s شماره %s', coalesce(nullif(btrim(sd.NameKind), ''), 'سند انبار'), h.DocumentNo)
                || coalesce(' - ' || nullif(btrim(d.Des), ''), ''), 500) AS OwnDes,
           -- A receipt based on a posted purchase invoice credits the interim account alone.
           NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument b
                         JOIN Tbl_Clr_CardexObject bc ON bc.Company = b.Company AND bc.RefDRecNo = b.DRecNo
                        WHERE b.Company = p_company AND b.DRecNo = d.RecNoAdvert
                          AND d.IndexAdvert BETWEEN 1167 AND 1169 AND bc.AdvertNo > 0) AS A,
           coalesce(d.RNDFormal, h.RNFormal) AS RowFormal, coalesce(h.RNFormal, d.RNDFormal) AS Counterpart,
           coalesce(d.RNDProject, h.RNProject) AS Project, coalesce(d.RNDCostCenter, h.RNCostCenter) AS CostCenter,
           coalesce(d.DRNGroupFormal, h.RNGroupFormal) AS GroupFormal,
           coalesce(d.DRNGroupProjectFormal, h.RNGroupProjectFormal) AS GroupProject,
           coalesce(d.DRNGroupCostFormal, h.RNGroupCostFormal) AS GroupCost,
           CASE c.IndexKind WHEN 1 THEN 'برآوردی'
                            WHEN 2 THEN CASE WHEN c.Value <> 0 THEN 'واقعی' WHEN round(c.Tot, 0) >= 0 THEN 'واقعی(افزاینده)'
                                             ELSE 'واقعی(کاهنده)' END
                            ELSE CASE WHEN round(c.Tot, 0) >= 0 THEN 'اصلاح افزاینده' ELSE 'اصلاح کاهنده' END
           END::varchar(100) AS NameState,
           -- the fields the templates read, only where the kind has a template
           CASE WHEN t.Company IS NOT NULL THEN jsonb_build_object('AdvertNo', coalesce(d.AdvertNo::text, ''),
                              'AdvertNo1', coalesce(d.AdvertNo::text, ''), 'DocumentNo', h.DocumentNo::text,
                              'Date', c.Date, 'DocumentDate', h.DocumentDate,
                              'RateFactor', coalesce(pr.RateFactor, 0)::text, 'NameKind', sd.NameKind,
                              'FactorNo', pr.FactorNo, 'FactorDate', pr.FactorDate, 'CodeObject', o.CodeObject,
                              'NameObject', o.NameObject, 'NameScruple', u.NameScruple,
                              'Value', CASE WHEN d.PriValue = trunc(d.PriValue) THEN trunc(d.PriValue)::text
                                            ELSE round(d.PriValue, 3)::text END,
                              'Des', d.Des, 'FullDes', h.FullDes, 'PriceDes', pr.Des,
                              'NameFormal', rf.NameFormal) END AS Fields,
           t.ENDebtor, t.ENCreditor, t.ENBelong
      FROM Tbl_Clr_HeadDocument h
      -- each document's rows and each row's stock-card rows by their own index, never the whole table
      CROSS JOIN LATERAL (SELECT d.* FROM Tbl_Clr_DetailDocument d
                           WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo OFFSET 0) d
      CROSS JOIN LATERAL (SELECT c.* FROM Tbl_Clr_CardexObject c
                           WHERE c.Company = d.Company AND c.RefDRecNo = d.DRecNo OFFSET 0) c
      LEFT JOIN Tbl_Clr_DetailPrice pr ON pr.Company = c.Company AND pr.RecNo = c.RefPrice
      LEFT JOIN Tbl_Clr_SetupDocuments sd ON sd.Company = h.Company AND sd.IndexKind = h.IndexDocument
      LEFT JOIN tk t ON t.Kind = h.IndexDocument
      -- the item's and unit's names only for a template, each by its key
      LEFT JOIN LATERAL (SELECT o.CodeObject, o.NameObject FROM Tbl_Clr_DefineObject o
                          WHERE t.Company IS NOT NULL AND o.Company = d.Company AND o.RecNo = d.RNObject) o ON true
      LEFT JOIN LATERAL (SELECT u.NameScruple FROM Tbl_Clr_DefineScruple u
                          WHERE t.Company IS NOT NULL AND u.Company = d.Company AND u.RecNo = d.RNScruple) u ON true
      LEFT JOIN pg_temp.Tmp_Clr_PostFormals rf ON rf.RecNo = coalesce(d.RNDFormal, h.RNFormal)
      LEFT JOIN pg_temp.Tmp_Clr_PostFormals hf ON hf.RecNo = h.RNFormal
     WHERE h.Company = p_company AND h.RecNo = ANY (p_documents)
       AND (p_cardex IS NULL OR c.RecNo = ANY (p_cardex));

    -- The hold, from the rows just read (one walk of the documents' rows and stock-card rows for both): a row
    -- another session holds (or is taking at this moment) stops the run. Each row is marked as met or not.
    BEGIN
        INSERT INTO Clr.Tbl_TempAccountingCardex (Company, RecNo, Tot, RefDRecNo, UserID, SessionKey, Met)
        SELECT p_company, r.Cardex, r.HeldTot, r.DRecNo, p_user, v_session, r.Met
          FROM pg_temp.Tmp_Clr_PostRows r;
    EXCEPTION WHEN unique_violation THEN
        -- Only now is the first document with a held row looked for (the insert above was undone).
        SELECT h.DocumentNo INTO v_held
          FROM unnest(p_documents) WITH ORDINALITY AS s(Document, Ordinal)
          JOIN Tbl_Clr_HeadDocument h ON h.Company = p_company AND h.RecNo = s.Document
         WHERE EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                         JOIN Tbl_Clr_CardexObject c ON c.Company = d.Company AND c.RefDRecNo = d.DRecNo
                         JOIN Clr.Tbl_TempAccountingCardex l ON l.Company = c.Company AND l.RecNo = c.RecNo
                        WHERE d.Company = p_company AND d.RefRecNo = s.Document
                          AND (p_cardex IS NULL OR c.RecNo = ANY (p_cardex)))
         ORDER BY s.Ordinal LIMIT 1;
        RAISE EXCEPTION '%', 'سند انبار شماره ' || coalesce(v_held::text, '')
                             || ' در جای دیگر درحال صدور به حسابداری می باشد'
            USING ERRCODE = 'lock_not_available';
    END;
    -- the lines are the met rows'
    DELETE FROM pg_temp.Tmp_Clr_PostRows r WHERE NOT r.Met;

    -- A row given no account of its own (the automatic assignment not run since it was saved) takes the one
    -- that assignment gives it by its kind, looked up once per kind, item, project and cost centre.
    UPDATE pg_temp.Tmp_Clr_PostRows r SET RowMoein = k.Moein
      FROM (SELECT u.*, Clr.Fun_KindRowMoein(p_company, u.Kind, u.HeadFormalKind, u.RNObject, u.Project,
                                             u.CostCenter) AS Moein
              FROM (SELECT DISTINCT r.Kind, r.HeadFormalKind, r.RNObject, r.Project, r.CostCenter
                      FROM pg_temp.Tmp_Clr_PostRows r WHERE r.RowMoein IS NULL) u) k
     WHERE r.RowMoein IS NULL AND k.Kind = r.Kind
       AND coalesce(k.HeadFormalKind, -1) = coalesce(r.HeadFormalKind, -1)
       AND coalesce(k.RNObject, -1) = coalesce(r.RNObject, -1) AND coalesce(k.Project, -1) = coalesce(r.Project, -1)
       AND coalesce(k.CostCenter, -1) = coalesce(r.CostCenter, -1);

    -- The three descriptions of each row of a kind with templates, rendered once (dbo.Fun_Clr_GetDesAccounting's
    -- rule); a side without a template, and a row of a kind without any, takes the row's own text.
    UPDATE pg_temp.Tmp_Clr_PostRows r
       SET ENDebtor = to_jsonb(CASE WHEN coalesce(jsonb_array_length(r.ENDebtor), 0) = 0 THEN r.OwnDes
                                    ELSE Main.Fun_DesRender(r.ENDebtor, r.Fields || jsonb_build_object('NameState', r.NameState)) END),
           ENCreditor = to_jsonb(CASE WHEN coalesce(jsonb_array_length(r.ENCreditor), 0) = 0 THEN r.OwnDes
                                      ELSE Main.Fun_DesRender(r.ENCreditor, r.Fields || jsonb_build_object('NameState', r.NameState)) END),
           ENBelong = to_jsonb(CASE WHEN coalesce(jsonb_array_length(r.ENBelong), 0) > 0
                                    THEN Main.Fun_DesRender(r.ENBelong, r.Fields || jsonb_build_object('NameState', r.NameState)) END)
     WHERE r.Fields IS NOT NULL;
    -- The accounts of the maps once per item, warehouse, project and cost centre.
    DROP TABLE IF EXISTS pg_temp.Tmp_Clr_PostAccounts;
    CREATE TEMP TABLE Tmp_Clr_PostAccounts ON COMMIT DROP AS
    SELECT a.*,
           Clr.Fun_FGetCodeMoein(p_company, 2, 2, a.RNObject, a.Cellar, coalesce(a.Project, 0),
                                 coalesce(a.CostCenter, 0), 1) AS StockMoein,
           CASE WHEN a.Purchase THEN Clr.Fun_FGetCodeMoein(p_company, 1, 2, a.RNObject, a.Cellar, coalesce(a.Project, 0),
                                                            coalesce(a.CostCenter, 0), 1) END AS Estimated,
           CASE WHEN a.Purchase THEN Clr.Fun_FGetCodeMoein(p_company, 1, 3, a.RNObject, a.Cellar, coalesce(a.Project, 0),
                                                            coalesce(a.CostCenter, 0), 1) END AS Prepaid,
           CASE WHEN a.Purchase THEN Clr.Fun_FGetCodeMoein(p_company, 1, 4, a.RNObject, a.Cellar, coalesce(a.Project, 0),
                                                            coalesce(a.CostCenter, 0), 1) END AS Interim,
           (SELECT k.NameKind FROM Tbl_Clr_DefineObject o
              JOIN Tbl_Clr_DefineCellarKind k ON k.Company = o.Company AND o.CodeObject LIKE k.CodeKind || '%'
             WHERE o.Company = p_company AND o.RecNo = a.RNObject
             ORDER BY length(k.CodeKind) DESC LIMIT 1)::varchar(100) AS InventoryKind
      FROM (SELECT DISTINCT r.RNObject, r.Cellar, r.Project, r.CostCenter,
                            r.Kind IN (1002, 1003, 1081, 1082) AS Purchase
              FROM pg_temp.Tmp_Clr_PostRows r) a;
    -- (its figures let the lines' statement hash it, not sort the run's rows)
    ANALYZE pg_temp.Tmp_Clr_PostAccounts;
    v_tax := Clr.Fun_FGetCodeMoein(p_company, 3, 5, 0, 0, 0, 0, 1);
    v_toll := Clr.Fun_FGetCodeMoein(p_company, 3, 6, 0, 0, 0, 0, 1);
    -- a return's correction (the difference from its purchase's value): fixed account 17
    v_return_difference := Clr.Fun_FGetCodeMoein(p_company, 3, 17, 0, 0, 0, 0, 1);
    -- the custody kinds' fixed accounts 10 to 13
    SELECT array_agg(Clr.Fun_FGetCodeMoein(p_company, 3, f, 0, 0, 0, 0, 1) ORDER BY f) INTO v_custody
      FROM generate_series(10, 13) f;

    INSERT INTO pg_temp.Tmp_Clr_PostRaw
        (Company, UserID, RNDocument, IndexPrice, DateDetection, NoDetection, IndexKind, RNCellar, RNObject,
         RNFormal, StateFormal, RNCostCenter, RNProject, RefRecNo, DRecNo, RNMoein, Debtor, Creditor, VDebtor,
         VCreditor, CurEqualRate, RNValuta, Des, Error, DesError, DRNGroupFormal, DRNGroupProjectFormal,
         DRNGroupCostFormal, NameState, NameKind, DocumentNo, FirstRefRecNo, FirstDRecNo)
    SELECT p_company, p_user, r.Kind, r.PriceKind, r.DateDetection, r.NoDetection, l.Role, r.Cellar, r.RNObject,
           l.Formal, CASE WHEN l.Stock THEN 9 ELSE lf.StateFormal END,
           r.CostCenter, r.Project, r.Document, r.DRecNo, l.Moein,
           -- A negative amount (a decreasing correction) goes to the other side.
           greatest(l.Debit, 0) + greatest(-l.Credit, 0), greatest(l.Credit, 0) + greatest(-l.Debit, 0),
           CASE WHEN l.Currency AND (l.Debit > 0 OR l.Credit < 0) THEN abs(r.V) ELSE 0 END,
           CASE WHEN l.Currency AND (l.Credit > 0 OR l.Debit < 0) THEN abs(r.V) ELSE 0 END,
           CASE WHEN l.Currency THEN r.R ELSE 0 END, CASE WHEN l.Currency THEN r.Valuta END,
           left(coalesce(nullif(l.Des, ''), CASE WHEN l.Debit > 0 OR l.Credit < 0
                                                 THEN coalesce(r.ENDebtor #>> '{}', r.OwnDes)
                                                 ELSE coalesce(r.ENCreditor #>> '{}', r.OwnDes) END), 500),
           CASE WHEN coalesce(l.Moein, 0) <= 0 THEN '*' END,
           CASE WHEN coalesce(l.Moein, 0) <= 0 THEN
               format('سند %s ردیف %s: %s یافت نشد', r.DocumentNo, r.Row, l.Missing)
               || Clr.Fun_PostingAccountWhere(p_company, l.Missing, 'warehouse', false, r.Kind, r.HeadFormalKind) END,
           CASE WHEN l.Groups THEN r.GroupFormal END, CASE WHEN l.Groups THEN r.GroupProject END,
           CASE WHEN l.Groups THEN r.GroupCost END, r.NameState, r.InventoryKind, r.DocumentNo, r.FirstDocument,
           r.FirstDRecNo
      FROM (WITH j AS (
                SELECT r.*, a.StockMoein, a.Estimated, a.Prepaid, a.Interim,
                       CASE WHEN r.Consignor IS NOT NULL AND r.PriceKind = 3 THEN r.Consignor ELSE r.Counterpart END
                           AS ConsignorRule,
                       coalesce(r.Consignor, r.Counterpart) AS ConsignorOr, a.InventoryKind,
                       -- a row of the general and custody families whose every line the options group and
                       -- whose accounts are all there is pooled (below)
                       v_pool AND r.Kind BETWEEN 1001 AND 1160 AND r.Kind NOT IN (1002, 1003, 1081, 1082)
                       AND coalesce(r.RowMoein > 0 AND a.StockMoein > 0, false)
                       AND (r.Kind NOT IN (1006, 1085, 1045, 1125) OR coalesce(0 < ALL (v_custody), false))
                           AS Pooled
                  FROM pg_temp.Tmp_Clr_PostRows r
                  -- (keys with -1 for none, so that the join hashes)
                  JOIN pg_temp.Tmp_Clr_PostAccounts a ON coalesce(a.RNObject, -1) = coalesce(r.RNObject, -1)
                                                     AND coalesce(a.Cellar, -1) = coalesce(r.Cellar, -1)
                                                     AND coalesce(a.Project, -1) = coalesce(r.Project, -1)
                                                     AND coalesce(a.CostCenter, -1) = coalesce(r.CostCenter, -1)
                                                     AND a.Purchase = (r.Kind IN (1002, 1003, 1081, 1082)))
            SELECT j.Document, j.Document AS FirstDocument, j.DRecNo, j.DRecNo AS FirstDRecNo, j.DocumentNo, j.Kind,
                   j.DateDetection, j.NoDetection, j.Row, j.RNObject, j.Cellar, j.PriceKind, j.Tot, j.P, j.C, j.G,
                   j.T, j.L, j.D, j.V, j.R, j.Valuta, j.S, j.RowMoein, j.HeadFormalKind, j.OwnDes, j.A,
                   j.RowFormal, j.Counterpart, j.Project, j.CostCenter, j.GroupFormal, j.GroupProject, j.GroupCost,
                   j.NameState, j.ENDebtor, j.ENCreditor, j.ENBelong, j.StockMoein, j.Estimated, j.Prepaid,
                   j.Interim, j.ConsignorRule, j.ConsignorOr, j.InventoryKind
              FROM j WHERE NOT j.Pooled
            UNION ALL
            -- The pooled rows summed per line key before their lines are made: each of their lines is grouped
            -- by the options, by a key these columns hold (the sign of the value included: it chooses the
            -- side, and a line of 0 is not written), so a pool's line is the sum of its rows' lines; the
            -- grouping's maximums and minimums are taken here of the same values (a side's text cut as
            -- the lines cut it). No pooled line lacks an account, so none carries a missing-account reason.
            SELECT max(j.Document), min(j.Document), max(j.DRecNo), min(j.DRecNo), max(j.DocumentNo), j.Kind,
                   max(j.DateDetection), max(j.NoDetection), NULL, max(j.RNObject), j.Cellar, max(j.PriceKind),
                   sum(j.Tot), 0, 0, 0, 0, 0, 0, sum(abs(j.V)), j.R, j.Valuta, 0, j.RowMoein, NULL, NULL, true,
                   j.RowFormal, j.Counterpart, j.Project, j.CostCenter, max(j.GroupFormal), max(j.GroupProject),
                   max(j.GroupCost), max(j.NameState),
                   to_jsonb(max(left(coalesce(j.ENDebtor #>> '{}', j.OwnDes), 500))),
                   to_jsonb(max(left(coalesce(j.ENCreditor #>> '{}', j.OwnDes), 500))), NULL, j.StockMoein,
                   NULL, NULL, NULL, NULL, NULL, max(j.InventoryKind)
              FROM j WHERE j.Pooled
             GROUP BY j.Kind, sign(j.Tot), j.Cellar, j.CostCenter, j.Project, j.Valuta, j.R, j.StockMoein,
                      j.RowMoein, j.RowFormal, j.Counterpart,
                      CASE WHEN p_indexinv = 3 THEN j.RNObject END, CASE WHEN p_indexinv = 2 THEN j.Document END) r
     -- Each family's lines as selects joined by UNION ALL, not a VALUES list: a VALUES list that reads the row
     -- is compiled again for every row.
     CROSS JOIN LATERAL (
        -- Purchase receipts.
        SELECT * FROM (
            SELECT 1, 4, r.S, 0::numeric, r.Estimated, r.Counterpart, '', true, false, false, 'معین خرید برآوردی'
            UNION ALL SELECT 2, 1, r.Tot, 0, r.StockMoein, r.Cellar, '', false, true, true, 'معین موجودی'
            UNION ALL SELECT 3, 2, CASE WHEN r.A THEN r.T ELSE 0 END, 0,
                v_tax, r.Counterpart,
coalesce(r.ENBelong #>> '{}', 'مالیات بر ارزش افزوده '), true, false, false, 'معین ثابت مالیات بر ارزش افزوده'
            UNION ALL SELECT 4, 3, CASE WHEN r.A THEN r.L ELSE 0 END, 0,
                v_toll, r.Counterpart,
coalesce(r.ENBelong #>> '{}', 'عوارض بر ارزش افزوده '), true, false, false, 'معین ثابت عوارض بر ارزش افزوده'
            UNION ALL SELECT 5, 4, 0, CASE WHEN r.A THEN r.Tot + r.S - r.P - r.C - r.G + r.T + r.L - r.D ELSE r.Tot + r.S - r.C - r.G END,
                CASE WHEN NOT r.A THEN r.Interim WHEN r.PriceKind = 1 THEN r.Estimated ELSE r.RowMoein END,
                r.ConsignorRule, CASE WHEN r.A THEN '' ELSE 'بهای اصلی سفارش' END, true, false, true,
                CASE WHEN NOT r.A THEN 'معین واسط بهای سفارش' WHEN r.PriceKind = 1 THEN 'معین خرید برآوردی'
                     ELSE 'معین ردیف' END
            UNION ALL SELECT 7, 5, 0, CASE WHEN r.A THEN r.P ELSE 0 END, r.Prepaid, r.Counterpart, 'پیش پرداخت ', true, false, false,
                'معین پیش پرداخت خرید'
            UNION ALL SELECT 8, 6, 0, r.C + r.G, r.Interim, r.ConsignorOr, 'بهای اصلی سفارش', true, false, false,
                'معین واسط بهای سفارش'
        ) AS v(Step, Role, Debit, Credit, Moein, Formal, Des, Groups, Stock, Currency, Missing)
         WHERE r.Kind IN (1002, 1003)
        UNION ALL
        -- Purchase returns; a correction (the stock's average less the purchase's value the return took)
        -- goes against fixed account 17, the return's price against the estimate or the row's own account.
        SELECT * FROM (
            SELECT 1, 4, 0::numeric, r.S, r.Estimated, r.Counterpart, '', true, false, false, 'معین خرید برآوردی'
            UNION ALL SELECT 2, 1, 0, r.Tot, r.StockMoein, r.Cellar, '', false, true, true, 'معین موجودی'
            UNION ALL SELECT 3, 2, 0, r.T, v_tax, r.Counterpart,
coalesce(r.ENBelong #>> '{}', 'مالیات بر ارزش افزوده '), true, false, false, 'معین ثابت مالیات بر ارزش افزوده'
            UNION ALL SELECT 4, 3, 0, r.L, v_toll, r.Counterpart,
coalesce(r.ENBelong #>> '{}', 'عوارض بر ارزش افزوده '), true, false, false, 'معین ثابت عوارض بر ارزش افزوده'
            UNION ALL SELECT 5, 4, r.Tot + r.S - r.P - r.C - r.G + r.T + r.L, 0,
                CASE r.PriceKind WHEN 3 THEN v_return_difference WHEN 1 THEN r.Estimated ELSE r.RowMoein END,
                r.Counterpart, '', true, false, true,
                CASE r.PriceKind WHEN 3 THEN 'معین ثابت تفاوت بهای برگشت از خرید' WHEN 1 THEN 'معین خرید برآوردی'
                                 ELSE 'معین ردیف' END
            UNION ALL SELECT 6, 5, r.P, 0, r.Prepaid, r.Counterpart, 'پیش پرداخت ', true, false, false, 'معین پیش پرداخت خرید'
            UNION ALL SELECT 7, 6, r.C + r.G, 0, r.Interim, r.ConsignorOr, 'بهای اصلی سفارش', true, false, false,
                'معین واسط بهای سفارش'
        ) AS v(Step, Role, Debit, Credit, Moein, Formal, Des, Groups, Stock, Currency, Missing)
         WHERE r.Kind IN (1081, 1082)
        UNION ALL
        -- Every other receipt and issue: the row's own account against the stock account.
        SELECT * FROM (
            SELECT 1, 4, CASE WHEN r.Kind BETWEEN 1081 AND 1160 THEN r.Tot ELSE 0 END::numeric,
                CASE WHEN r.Kind BETWEEN 1001 AND 1080 THEN r.Tot ELSE 0 END::numeric, r.RowMoein, r.RowFormal, '',
                true, false, false, 'معین ردیف'
            UNION ALL SELECT 2, 1, CASE WHEN r.Kind BETWEEN 1001 AND 1080 THEN r.Tot ELSE 0 END,
                CASE WHEN r.Kind BETWEEN 1081 AND 1160 THEN r.Tot ELSE 0 END, r.StockMoein, r.Cellar, '', false,
                true, true, 'معین موجودی'
        ) AS v(Step, Role, Debit, Credit, Moein, Formal, Des, Groups, Stock, Currency, Missing)
         WHERE r.Kind NOT IN (1002, 1003, 1081, 1082) AND r.Kind BETWEEN 1001 AND 1160
        UNION ALL
        -- The custody kinds' memorandum lines.
        SELECT v.Step, v.Role, CASE WHEN v.Debit THEN r.Tot ELSE 0 END, CASE WHEN v.Debit THEN 0 ELSE r.Tot END,
               v_custody[v.Fix - 9], r.Counterpart,
               v.Des || CASE WHEN r.Kind IN (1006, 1085) THEN 'دیگران نزد ما' ELSE 'ما نزد دیگران' END,
               true, false, true, 'معین ثابت ' || v.Fix
          FROM (VALUES (1006, 3, 1, false, 13, 'طرف حساب انتظامی امانی '), (1006, 4, 4, true, 12, 'حساب انتظامی امانی '),
                       (1085, 3, 1, false, 12, 'حساب انتظامی امانی '), (1085, 4, 1, true, 13, 'طرف حساب انتظامی امانی '),
                       (1045, 3, 4, false, 10, 'حساب انتظامی امانی '), (1045, 4, 4, true, 11, 'طرف حساب انتظامی امانی '),
                       (1125, 3, 4, true, 10, 'حساب انتظامی امانی '), (1125, 4, 4, false, 11, 'طرف حساب انتظامی امانی '))
               AS v(Kind, Step, Role, Debit, Fix, Des)
         WHERE v.Kind = r.Kind AND r.Kind IN (1006, 1085, 1045, 1125)
     ) l
      LEFT JOIN pg_temp.Tmp_Clr_PostFormals lf ON lf.RecNo = l.Formal
     WHERE l.Debit <> 0 OR l.Credit <> 0;

    -- Purchase invoices' families are purchasing's (their service rows and deductions live in its tables).
    IF to_regprocedure('dbo.sp_buy_invoicepostinglines(integer,integer)') IS NOT NULL
       AND EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_PostRows r WHERE r.Kind BETWEEN 1167 AND 1169) THEN
        PERFORM dbo.SP_Buy_InvoicePostingLines(p_company, p_user);
    END IF;

    SELECT CASE WHEN bool_or(r.PriceKind = 3) THEN 1 ELSE 0 END INTO v_repair FROM pg_temp.Tmp_Clr_PostRows r;
    RETURN QUERY SELECT coalesce(v_repair, 0);
END $$;
REVOKE ALL ON FUNCTION Clr.SP_CreateDocument(integer, integer, integer[], integer[], integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_CreateDocument IS
    'Writes the raw voucher lines of priced warehouse documents for a user''s posting run; the contract is in the file''s head. Called by Clr.SP_BuildPosting.';
