-- Builds the voucher lines of the chosen asset documents for the session user, in one transaction:
-- p_kinds and p_docs name them in pairs, kind 1 a month of depreciation (year * 100 + month: its rows no
-- voucher holds), 3501-3504 an acquisition, 3521-3524 an exit, 3542 an internal transfer, 3543 a price
-- change (their headers' RecNo). Needs right 3633 and the session's own company. A source another voucher
-- holds, or one that is not of those kinds, refuses the run; the sources are held against other runs
-- (Tbl_Ass_TempAdverts), one another live session holds refusing it. With p_merge, lines alike in account,
-- detail, cost centre, activity, description and side become one.
--   Accounts: slot n of the asset group's accounts (Tbl_Ass_SpeciesMoein; a group with none takes its
--   kind's), n + 11 for a service cost centre and n + 22 for an administrative one; a counter account is
--   the document's own. A line keeps only the detail, cost centre and activity its account asks for, and
--   is marked in error for what it asks and lacks. Descriptions come from the module's templates
--   (Tbl_Main_DesAccounting, system 7) rendered over the source row's fields; no template gives
--   "شرح معرفی نشده است".
--   The asset's state (group, cost centre, activity) is its state at the depreciation row's date or the
--   exit's effective date, after the transfer or price change for those documents; a depreciation row of
--   an asset with a time sheet of its month is spread over the sheet's cost centres and activities.
--   A negative amount goes to the other side; a line of 0 is left out.
-- Result: the totals.
DROP FUNCTION IF EXISTS dbo.SP_Ass_BuildPosting(integer, integer[], integer[], boolean);
CREATE FUNCTION dbo.SP_Ass_BuildPosting(p_company integer, p_kinds integer[], p_docs integer[],
                                        p_merge boolean DEFAULT false)
RETURNS TABLE (SumDebtor numeric, SumCreditor numeric)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_session varchar := Main.Fun_SessionKey();
    v_actor record := Clr.Fun_PostingActor(p_company);
    v_c integer;
    v_len integer := (dbo.Fun_Ass_Settings(p_company)).LenSpecies;
    v_wanted integer;
    v_found integer;
BEGIN
    PERFORM Clr.SP_RequireRight(3633);
    v_c := v_actor.Company;
    IF coalesce(cardinality(p_kinds), 0) = 0 OR cardinality(p_kinds) <> cardinality(p_docs) THEN
        RAISE EXCEPTION 'هیچ رکوردی برای صدور سند وجود ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Acc.SP_ReleaseHolds('Tbl_Ass_TempAdverts', v_c, v_actor.UserID);
    PERFORM Acc.SP_ReleaseHolds('Tbl_Ass_TempAccounting', v_c, v_actor.UserID);

    DROP TABLE IF EXISTS pg_temp.Tmp_Ass_Chosen;
    CREATE TEMP TABLE Tmp_Ass_Chosen ON COMMIT DROP AS
    SELECT DISTINCT k.Kind, k.Doc FROM unnest(p_kinds, p_docs) AS k(Kind, Doc);

    -- Each chosen source must be of the company and free of any voucher.
    SELECT count(*) INTO v_wanted FROM pg_temp.Tmp_Ass_Chosen;
    SELECT count(*) INTO v_found FROM pg_temp.Tmp_Ass_Chosen s
     WHERE CASE WHEN s.Kind = 1 THEN EXISTS (SELECT 1 FROM Tbl_Ass_CalcAsset c WHERE c.Company = v_c AND c.IndexKind = 11
                                                AND c.Year * 100 + c.Month = s.Doc AND c.AdvertNo = 0 AND c.DepStock <> 0)
                WHEN s.Kind BETWEEN 3501 AND 3504 THEN EXISTS (SELECT 1 FROM Tbl_Ass_HeadAsset h WHERE h.Company = v_c
                                                AND h.RecNo = s.Doc AND h.IndexDocument = s.Kind AND h.AdvertNo = 0)
                WHEN s.Kind BETWEEN 3521 AND 3524 THEN EXISTS (SELECT 1 FROM Tbl_Ass_HeadExport h WHERE h.Company = v_c
                                                AND h.RecNo = s.Doc AND h.IndexDocument = s.Kind AND h.AdvertNo = 0)
                WHEN s.Kind IN (3542, 3543) THEN EXISTS (SELECT 1 FROM Tbl_Ass_HeadModify h WHERE h.Company = v_c
                                                AND h.RecNo = s.Doc AND h.IndexDocument = s.Kind AND h.AdvertNo = 0)
                ELSE false END;
    IF v_found <> v_wanted THEN
        RAISE EXCEPTION 'اسناد انتخابی وضعیت صدور سند را ندارند' USING ERRCODE = 'check_violation';
    END IF;

    -- The sources held: a month's depreciation rows one by one with their amounts, else the headers.
    BEGIN
        INSERT INTO Tbl_Ass_TempAdverts (Company, UserID, Kind, RNDocument, Amount, SessionKey)
        SELECT v_c, v_actor.UserID, 1, c.RecNo, c.DepStock, v_session
          FROM Tbl_Ass_CalcAsset c JOIN pg_temp.Tmp_Ass_Chosen s ON s.Kind = 1 AND s.Doc = c.Year * 100 + c.Month
         WHERE c.Company = v_c AND c.IndexKind = 11 AND c.AdvertNo = 0 AND c.DepStock <> 0
        UNION ALL
        SELECT v_c, v_actor.UserID, s.Kind, s.Doc, NULL, v_session FROM pg_temp.Tmp_Ass_Chosen s WHERE s.Kind <> 1;
    EXCEPTION WHEN unique_violation THEN
        RAISE EXCEPTION 'اسناد انتخابی در جای دیگر درحال صدور به حسابداری می باشد' USING ERRCODE = 'lock_not_available';
    END;

    -- One row per line a builder gives: Slot (null: the counter account in Moein), the group and the cost
    -- centre whose type picks the slot, the line's cost centre, activity and details, the side the builder
    -- meant (Debit) and the amount, the template item and a text before the description.
    DROP TABLE IF EXISTS pg_temp.Tmp_Ass_Lines;
    CREATE TEMP TABLE Tmp_Ass_Lines (
        Ord bigserial, Kind integer, RNDocument integer, Slot integer, RNGroup integer, TypeCC integer, Moein integer,
        CC integer, CCGroup integer, Prj integer, PrjGroup integer, Persona integer, CompanyD integer, Bank integer,
        Other integer, Cellar integer, GroupFormal integer, Debit boolean, Amount numeric, Item integer, Prefix text,
        Fields jsonb) ON COMMIT DROP;

    -- Depreciation of the months: the charge (slot 8 for a thread a private revaluation made, else 2)
    -- against the accumulated depreciation (3), on the asset's cost centre and activity of the day, or
    -- spread over the asset's time sheet of the month (dbo.Fun_Ass_DepreciationSpread), each share on its
    -- line's cost centre, whose type picks the slot. The time sheets of the months held stay as they are
    -- read until the voucher is sent (dbo.SP_Ass_TimeSheetGuard refuses a held month).
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Ass_Chosen s WHERE s.Kind = 1) THEN
        PERFORM pg_advisory_xact_lock(v_c, hashtext('dbo.tbl_ass_timesheet'));
    END IF;
    INSERT INTO Tmp_Ass_Lines (Kind, RNDocument, Slot, RNGroup, TypeCC, CC, CCGroup, Prj, PrjGroup, Debit, Amount, Item, Fields)
    SELECT 1, c.RecNo, l.Slot, st.RNGroup, p.CC, p.CC, p.CCGroup, p.Prj, p.PrjGroup, l.Debit, p.Amount, 12,
           jsonb_build_object('NameDocument', dbo.Fun_Ass_DocumentName(v_c, 1), 'NoPlaque', st.NoPlaque, 'NoSecPlaque', st.NoSecPlaque,
                              'NameAsset', d.NameAsset, 'SpeciesName', g.Name, 'NameStyle', dbo.Fun_Ass_NameGroup(v_c, st.RecNo, 2),
                              'Year', c.Year, 'NameMonth', (ARRAY['فروردین','اردیبهشت','خرداد','تیر','مرداد','شهریور','مهر',
                                                                 'آبان','آذر','دی','بهمن','اسفند'])[c.Month])
      FROM Tbl_Ass_TempAdverts hd
      JOIN Tbl_Ass_CalcAsset c ON c.Company = hd.Company AND c.RecNo = hd.RNDocument
      JOIN Tbl_Ass_CalcThread t ON t.Company = c.Company AND t.RecNo = c.RNThread
      JOIN Tbl_Ass_DetailAsset d ON d.Company = t.Company AND d.DRecNo = t.RefAsset
      CROSS JOIN LATERAL dbo.Fun_Ass_StateAt(v_c, t.RefAsset, c.Date) st
      LEFT JOIN Tbl_Ass_SpeciesAsset g ON g.Company = v_c AND g.RecNo = st.RNGroup
      CROSS JOIN LATERAL dbo.Fun_Ass_DepreciationSpread(v_c, t.RefAsset, c.Year, c.Month, c.Days, c.DepStock,
                                                        st.RNCostCenter, st.RNGRoupCostFormal, st.RNProject,
                                                        st.RNGroupProjectFormal) p
      CROSS JOIN LATERAL (VALUES (1, true, CASE WHEN EXISTS (SELECT 1 FROM Tbl_Ass_HeadModify m WHERE m.Company = v_c
                                                               AND m.RecNo = t.RefModify AND m.IndexStatus = 4)
                                                THEN 8 ELSE 2 END),
                                 (2, false, 3)) AS l(n, Debit, Slot)
     WHERE hd.Company = v_c AND hd.UserID = v_actor.UserID AND hd.SessionKey = v_session AND hd.Kind = 1
     ORDER BY c.Year, c.Month, st.NoPlaque, c.RecNo, p.Ord, l.n;

    -- Acquisitions: the asset (slot 1) with its value-added tax and duties (10, 11) against the document's
    -- counter account; a receipt from a group company brings its accumulated depreciation (3) with it.
    INSERT INTO Tmp_Ass_Lines (Kind, RNDocument, Slot, RNGroup, TypeCC, Moein, CC, CCGroup, Prj, PrjGroup, Persona, CompanyD,
                               Bank, Other, Cellar, GroupFormal, Debit, Amount, Item, Prefix, Fields)
    SELECT h.IndexDocument, h.RecNo, l.Slot, st.RNGroup, st.RNCostCenter, CASE WHEN l.Slot IS NULL THEN d.AccRNMoein END,
           CASE WHEN l.Slot IS NULL THEN d.AccRNCostCenter ELSE st.RNCostCenter END,
           CASE WHEN l.Slot IS NULL THEN d.AccGroupCostCenter ELSE st.RNGRoupCostFormal END,
           CASE WHEN l.Slot IS NULL THEN d.AccRNProject ELSE st.RNProject END,
           CASE WHEN l.Slot IS NULL THEN d.AccGroupProject ELSE st.RNGroupProjectFormal END,
           CASE WHEN l.Slot IS NULL THEN d.AccRNPersona WHEN l.Slot IN (10, 11) THEN h.RNPersona END,
           CASE WHEN l.Slot IS NULL THEN d.AccRNCompany WHEN l.Slot IN (10, 11) THEN h.RNCompany END,
           CASE WHEN l.Slot IS NULL THEN d.AccRNAccountBank END, CASE WHEN l.Slot IS NULL THEN d.AccRNOther END,
           CASE WHEN l.Slot IS NULL THEN d.AccRNCellar END, CASE WHEN l.Slot IS NULL THEN d.AccGroupFormal END,
           l.Debit, l.Amount, h.IndexDocument - 3500, l.Prefix,
           jsonb_build_object('NameDocument', dbo.Fun_Ass_DocumentName(v_c, h.IndexDocument), 'NoPlaque', st.NoPlaque, 'NoSecPlaque', st.NoSecPlaque,
                              'NameAsset', d.NameAsset, 'SpeciesName', g.Name, 'NameStyle', dbo.Fun_Ass_NameGroup(v_c, st.RecNo, 2),
                              'DocumentDate', h.DocumentDate, 'DocumentNo', h.DocumentNo, 'NameFormal', f.NameFormal)
      FROM pg_temp.Tmp_Ass_Chosen s
      JOIN Tbl_Ass_HeadAsset h ON h.Company = v_c AND h.RecNo = s.Doc
      JOIN Tbl_Ass_DetailAsset d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      CROSS JOIN LATERAL (SELECT m.* FROM Tbl_Ass_AssetModify m WHERE m.Company = v_c AND m.RefRecNo = d.DRecNo
                             AND m.RNCostCenter IS NOT NULL ORDER BY m.Ranking DESC LIMIT 1) st
      LEFT JOIN Tbl_Ass_SpeciesAsset g ON g.Company = v_c AND g.RecNo = st.RNGroup
      LEFT JOIN LATERAL (SELECT x.NameFormal FROM View_Acc_ListFormal x WHERE x.Company = v_c
                            AND x.RecNo = coalesce(d.AccRNPersona, d.AccRNCompany, d.AccRNAccountBank, d.AccRNOther, d.AccRNCellar)
                          ORDER BY x.StateFormal LIMIT 1) f ON true
      CROSS JOIN LATERAL (
          SELECT * FROM (VALUES
              (1, 1, true, CASE WHEN h.IndexDocument = 3504 THEN round(coalesce(d.Total, 0), 0) ELSE coalesce(d.Total, 0) END, NULL::text),
              (2, 10, true, CASE WHEN h.IndexDocument = 3504 THEN 0 ELSE coalesce(d.RialTax, 0) END, 'مالیات بر ارزش افزوده '),
              (3, 11, true, CASE WHEN h.IndexDocument = 3504 THEN 0 ELSE coalesce(d.RialToll, 0) END, 'عوارض بر ارزش افزوده '),
              (4, 3, false, CASE WHEN h.IndexDocument = 3504 THEN round(coalesce(d.DepStock, 0), 0) ELSE 0 END, NULL),
              (5, NULL, false, CASE WHEN h.IndexDocument = 3504
                                    THEN round(coalesce(d.Total, 0), 0) - round(coalesce(d.DepStock, 0), 0)
                                    ELSE coalesce(d.Total, 0) + coalesce(d.RialTax, 0) + coalesce(d.RialToll, 0) END, NULL)
          ) v(n, Slot, Debit, Amount, Prefix)) l
     WHERE s.Kind BETWEEN 3501 AND 3504
     ORDER BY h.RecNo, st.NoPlaque, d.DRecNo, l.n;

    -- Exits: the asset's cost (slot 1) and accumulated depreciation (3) go; a sale or deletion brings its
    -- amount (the counter account) and its cost of sale (9) with the profit or loss (4); a transfer to a
    -- group company books the book value to its counter account, a gift to the loss (4).
    INSERT INTO Tmp_Ass_Lines (Kind, RNDocument, Slot, RNGroup, TypeCC, Moein, CC, CCGroup, Prj, PrjGroup, Persona, CompanyD,
                               Bank, Other, Cellar, GroupFormal, Debit, Amount, Item, Fields)
    SELECT h.IndexDocument, h.RecNo, l.Slot, st.RNGroup, st.RNCostCenter, CASE WHEN l.Slot IS NULL THEN h.AccRNMoein END,
           CASE WHEN l.Slot IS NULL THEN h.AccRNCostCenter ELSE st.RNCostCenter END,
           CASE WHEN l.Slot IS NULL THEN h.AccGroupCostCenter ELSE st.RNGRoupCostFormal END,
           CASE WHEN l.Slot IS NULL THEN h.AccRNProject ELSE st.RNProject END,
           CASE WHEN l.Slot IS NULL THEN h.AccGroupProject ELSE st.RNGroupProjectFormal END,
           CASE WHEN l.Slot IS NULL THEN h.AccRNPersona END, CASE WHEN l.Slot IS NULL THEN h.AccRNCompany END,
           CASE WHEN l.Slot IS NULL THEN h.AccRNAccountBank END, CASE WHEN l.Slot IS NULL THEN h.AccRNOther END,
           CASE WHEN l.Slot IS NULL THEN h.AccRNCellar END, CASE WHEN l.Slot IS NULL THEN h.AccGroupFormal END,
           l.Debit, l.Amount, h.IndexDocument - 3513,
           jsonb_build_object('NameDocument', dbo.Fun_Ass_DocumentName(v_c, h.IndexDocument), 'NoPlaque', st.NoPlaque, 'NoSecPlaque', st.NoSecPlaque,
                              'NameAsset', d.NameAsset, 'SpeciesName', g.Name, 'NameStyle', dbo.Fun_Ass_NameGroup(v_c, st.RecNo, 2),
                              'DocumentDate', h.DocumentDate, 'DocumentNo', h.DocumentNo, 'NameFormal', f.NameFormal)
      FROM pg_temp.Tmp_Ass_Chosen s
      JOIN Tbl_Ass_HeadExport h ON h.Company = v_c AND h.RecNo = s.Doc
      JOIN Tbl_Ass_DetailExport x ON x.Company = h.Company AND x.RefRecNo = h.RecNo
      JOIN Tbl_Ass_DetailAsset d ON d.Company = x.Company AND d.DRecNo = x.RNAsset
      CROSS JOIN LATERAL dbo.Fun_Ass_StateAt(v_c, x.RNAsset, h.OperativeDate) st
      CROSS JOIN LATERAL (SELECT coalesce(sum(t.Total), 0) AS Total, coalesce(sum(t.DepStock), 0) AS DepStock
                            FROM Tbl_Ass_CalcThread t WHERE t.Company = v_c AND t.RefAsset = x.RNAsset) a
      LEFT JOIN Tbl_Ass_SpeciesAsset g ON g.Company = v_c AND g.RecNo = st.RNGroup
      LEFT JOIN LATERAL (SELECT y.NameFormal FROM View_Acc_ListFormal y WHERE y.Company = v_c
                            AND y.RecNo = coalesce(h.AccRNPersona, h.AccRNCompany, h.AccRNAccountBank, h.AccRNOther, h.AccRNCellar)
                          ORDER BY y.StateFormal LIMIT 1) f ON true
      -- the threads' accumulated depreciation, which the run keeps, and the book value left
      CROSS JOIN LATERAL (SELECT a.DepStock AS Dep, a.Total - a.DepStock AS Book,
                                 a.DepStock - a.Total + x.Total + x.CostSell AS Result) r
      CROSS JOIN LATERAL (
          SELECT * FROM (VALUES
              (1, 1, false, a.Total, true),
              (2, 3, true, r.Dep, true),
              (3, NULL, true, x.Total, h.IndexDocument IN (3521, 3522)),
              (4, 9, true, x.CostSell, h.IndexDocument IN (3521, 3522)),
              (5, 4, r.Result < 0, abs(r.Result), h.IndexDocument IN (3521, 3522)),
              (6, NULL, true, r.Book, h.IndexDocument = 3523),
              (7, 4, true, r.Book, h.IndexDocument = 3524)
          ) v(n, Slot, Debit, Amount, Wanted) WHERE v.Wanted) l
     WHERE s.Kind BETWEEN 3521 AND 3524
     ORDER BY h.RecNo, st.NoPlaque, x.RecNo, l.n;

    -- Internal transfers that move an asset to another cost centre or activity: its cost (slot 1 of its
    -- group before, by the type of its cost centre before) from the old ones to the new.
    INSERT INTO Tmp_Ass_Lines (Kind, RNDocument, Slot, RNGroup, TypeCC, CC, CCGroup, Prj, PrjGroup, Debit, Amount, Item, Fields)
    SELECT 3542, h.RecNo, 1, b.RNGroup, b.RNCostCenter,
           CASE WHEN l.Debit THEN n.RNCostCenter ELSE b.RNCostCenter END,
           CASE WHEN l.Debit THEN n.RNGRoupCostFormal ELSE b.RNGRoupCostFormal END,
           CASE WHEN l.Debit THEN n.RNProject ELSE b.RNProject END,
           CASE WHEN l.Debit THEN n.RNGroupProjectFormal ELSE b.RNGroupProjectFormal END,
           l.Debit, coalesce(nullif(c.Total, 0), a.Total), 5,
           jsonb_build_object('NameDocument', dbo.Fun_Ass_DocumentName(v_c, h.IndexDocument), 'NoPlaque', n.NoPlaque, 'NoSecPlaque', n.NoSecPlaque,
                              'NameAsset', d.NameAsset, 'SpeciesName', g.Name, 'NameStyle', dbo.Fun_Ass_NameGroup(v_c, b.RecNo, 2),
                              'DocumentDate', h.DocumentDate, 'DocumentNo', h.DocumentNo)
      FROM pg_temp.Tmp_Ass_Chosen s
      JOIN Tbl_Ass_HeadModify h ON h.Company = v_c AND h.RecNo = s.Doc AND h.IndexDocument = 3542
      JOIN Tbl_Ass_DetailModify dm ON dm.Company = h.Company AND dm.RefRecNo = h.RecNo
      JOIN Tbl_Ass_AssetModify n ON n.Company = dm.Company AND n.RecNo = dm.NRNAsset
      JOIN Tbl_Ass_DetailAsset d ON d.Company = n.Company AND d.DRecNo = n.RefRecNo
      CROSS JOIN LATERAL (SELECT m.* FROM Tbl_Ass_AssetModify m WHERE m.Company = v_c AND m.RefRecNo = n.RefRecNo
                             AND m.Ranking < n.Ranking ORDER BY m.Ranking DESC LIMIT 1) b
      LEFT JOIN LATERAL (SELECT ca.Total FROM Tbl_Ass_CalcAsset ca JOIN Tbl_Ass_CalcThread t ON t.Company = ca.Company
                                    AND t.RecNo = ca.RNThread
                          WHERE t.Company = v_c AND t.RefAsset = n.RefRecNo AND ca.Date COLLATE "C" <= h.OperativeDate
                          ORDER BY t.Ranking DESC, ca.Ranking DESC LIMIT 1) c ON true
      CROSS JOIN LATERAL (SELECT coalesce(sum(t.Total), 0) AS Total FROM Tbl_Ass_CalcThread t
                           WHERE t.Company = v_c AND t.RefAsset = n.RefRecNo) a
      LEFT JOIN Tbl_Ass_SpeciesAsset g ON g.Company = v_c AND g.RecNo = b.RNGroup
      CROSS JOIN LATERAL (VALUES (1, true), (2, false)) AS l(n, Debit)
     WHERE s.Kind = 3542
       AND (n.RNCostCenter IS DISTINCT FROM b.RNCostCenter OR n.RNProject IS DISTINCT FROM b.RNProject)
     ORDER BY h.RecNo, n.NoPlaque, dm.RecNo, l.n;

    -- Price changes: the change (slot 1) with its tax and duties (10, 11) against the counter account; a
    -- decrease of value (IndexStatus 5) the other way round, its tax and duties with it, so it balances.
    INSERT INTO Tmp_Ass_Lines (Kind, RNDocument, Slot, RNGroup, TypeCC, Moein, CC, CCGroup, Prj, PrjGroup, Persona, CompanyD,
                               Bank, Other, Cellar, GroupFormal, Debit, Amount, Item, Prefix, Fields)
    SELECT 3543, h.RecNo, l.Slot, n.RNGroup, n.RNCostCenter, CASE WHEN l.Slot IS NULL THEN h.AccRNMoein END,
           CASE WHEN l.Slot IS NULL THEN h.AccRNCostCenter ELSE n.RNCostCenter END,
           CASE WHEN l.Slot IS NULL THEN h.AccGroupCostCenter ELSE n.RNGRoupCostFormal END,
           CASE WHEN l.Slot IS NULL THEN h.AccRNProject ELSE n.RNProject END,
           CASE WHEN l.Slot IS NULL THEN h.AccGroupProject ELSE n.RNGroupProjectFormal END,
           CASE WHEN l.Slot IS NULL THEN h.AccRNPersona WHEN l.Slot IN (10, 11) THEN h.RNPersona END,
           CASE WHEN l.Slot IS NULL THEN h.AccRNCompany WHEN l.Slot IN (10, 11) THEN h.RNCompany END,
           CASE WHEN l.Slot IS NULL THEN h.AccRNAccountBank END, CASE WHEN l.Slot IS NULL THEN h.AccRNOther END,
           CASE WHEN l.Slot IS NULL THEN h.AccRNCellar END, CASE WHEN l.Slot IS NULL THEN h.AccGroupFormal END,
           l.Debit, l.Amount, 7, l.Prefix,
           jsonb_build_object('NameDocument', dbo.Fun_Ass_DocumentName(v_c, h.IndexDocument), 'NoPlaque', n.NoPlaque, 'NoSecPlaque', n.NoSecPlaque,
                              'NameAsset', d.NameAsset, 'SpeciesName', g.Name, 'NameStyle', dbo.Fun_Ass_NameGroup(v_c, n.RecNo, 2),
                              'DocumentDate', h.DocumentDate, 'DocumentNo', h.DocumentNo, 'NameFormal', f.NameFormal)
      FROM pg_temp.Tmp_Ass_Chosen s
      JOIN Tbl_Ass_HeadModify h ON h.Company = v_c AND h.RecNo = s.Doc AND h.IndexDocument = 3543
      JOIN Tbl_Ass_DetailModify dm ON dm.Company = h.Company AND dm.RefRecNo = h.RecNo
      JOIN Tbl_Ass_AssetModify n ON n.Company = dm.Company AND n.RecNo = dm.NRNAsset
      JOIN Tbl_Ass_DetailAsset d ON d.Company = n.Company AND d.DRecNo = n.RefRecNo
      LEFT JOIN Tbl_Ass_SpeciesAsset g ON g.Company = v_c AND g.RecNo = n.RNGroup
      LEFT JOIN LATERAL (SELECT y.NameFormal FROM View_Acc_ListFormal y WHERE y.Company = v_c
                            AND y.RecNo = coalesce(h.AccRNPersona, h.AccRNCompany, h.AccRNAccountBank, h.AccRNOther, h.AccRNCellar)
                          ORDER BY y.StateFormal LIMIT 1) f ON true
      CROSS JOIN LATERAL (
          SELECT * FROM (VALUES
              (1, 1, h.IndexStatus <> 5, coalesce(h.Price, 0), NULL::text),
              (2, 10, h.IndexStatus <> 5, coalesce(h.RialTax, 0), 'مالیات بر ارزش افزوده '),
              (3, 11, h.IndexStatus <> 5, coalesce(h.RialToll, 0), 'عوارض بر ارزش افزوده '),
              (4, NULL, h.IndexStatus = 5, coalesce(h.Price, 0) + coalesce(h.RialTax, 0) + coalesce(h.RialToll, 0), NULL)
          ) v(n, Slot, Debit, Amount, Prefix)) l
     WHERE s.Kind = 3543
     ORDER BY h.RecNo, dm.RecNo, l.n;

    -- Accounts, details, errors, descriptions; then the staged lines.
    DROP TABLE IF EXISTS pg_temp.Tmp_Ass_Ready;
    CREATE TEMP TABLE Tmp_Ass_Ready ON COMMIT DROP AS
    WITH acc AS (
        SELECT l.*, coalesce(l.Moein, sm.RNMoein) AS RNMoein, sm.AssetGroup,
               CASE WHEN l.Persona IS NOT NULL THEN 2 WHEN l.CompanyD IS NOT NULL THEN 3 WHEN l.Bank IS NOT NULL THEN 7
                    WHEN l.Other IS NOT NULL THEN 1 WHEN l.Cellar IS NOT NULL THEN 9 END AS DetailKind
          FROM pg_temp.Tmp_Ass_Lines l
          LEFT JOIN LATERAL (
              SELECT m.RNMoein, m.RecNo AS AssetGroup
                FROM Tbl_Acc_DefineCostCenter cc
                JOIN Tbl_Ass_SpeciesAsset g ON g.Company = v_c AND g.RecNo = l.RNGroup
                JOIN LATERAL (SELECT CASE WHEN EXISTS (SELECT 1 FROM Tbl_Ass_SpeciesMoein o WHERE o.Company = v_c
                                                          AND o.RecNo = g.RecNo) THEN g.RecNo
                                          ELSE (SELECT p.RecNo FROM Tbl_Ass_SpeciesAsset p WHERE p.Company = v_c
                                                   AND p.Code = left(g.Code, v_len)) END AS Node) nd ON true
                JOIN Tbl_Ass_SpeciesMoein m ON m.Company = v_c AND m.RecNo = nd.Node
                                           AND m.Slot = l.Slot + 11 * cc.IndexTypeCostCenter
               WHERE l.Slot IS NOT NULL AND cc.Company = v_c AND cc.RecNo = l.TypeCC AND cc.IndexTypeCostCenter BETWEEN 0 AND 2
          ) sm ON true),
    kept AS (
        SELECT a.*, mo.CodeMoein, coalesce(mo.Formal, '') AS Formal,
               coalesce(mo.Formal, '') ~ '\{(1|2|3|6|7|8|9|10|11)\}' AS AsksDetail,
               a.DetailKind IS NOT NULL AND strpos(coalesce(mo.Formal, ''), '{' || a.DetailKind || '}') > 0 AS KeepDetail,
               strpos(coalesce(mo.Formal, ''), '{4}') > 0 AS AsksCC, strpos(coalesce(mo.Formal, ''), '{5}') > 0 AS AsksPrj
          FROM acc a LEFT JOIN Tbl_Acc_DefineMoein mo ON mo.Company = v_c AND mo.RecNo = a.RNMoein),
    lined AS (
        SELECT k.Ord, k.Kind, k.RNDocument, k.RNMoein, k.CodeMoein, k.AssetGroup,
               CASE WHEN k.AsksDetail AND k.KeepDetail THEN k.Persona END AS Persona,
               CASE WHEN k.AsksDetail AND k.KeepDetail THEN k.CompanyD END AS CompanyD,
               CASE WHEN k.AsksDetail AND k.KeepDetail THEN k.Bank END AS Bank,
               CASE WHEN k.AsksDetail AND k.KeepDetail THEN k.Other END AS Other,
               CASE WHEN k.AsksDetail AND k.KeepDetail THEN k.Cellar END AS Cellar,
               CASE WHEN k.AsksDetail AND k.KeepDetail THEN k.GroupFormal END AS GroupFormal,
               CASE WHEN k.AsksCC THEN k.CC END AS CC, CASE WHEN k.AsksCC THEN k.CCGroup END AS CCGroup,
               CASE WHEN k.AsksPrj THEN k.Prj END AS Prj, CASE WHEN k.AsksPrj THEN k.PrjGroup END AS PrjGroup,
               concat_ws('',
                   CASE WHEN k.RNMoein IS NULL OR k.CodeMoein IS NULL THEN 'عدم وجود معین ' END,
                   CASE WHEN k.AsksDetail AND NOT k.KeepDetail THEN 'عدم وجود تفضیلی ' END,
                   CASE WHEN k.AsksCC AND k.CC IS NULL THEN 'عدم وجود مرکز هزینه ' END,
                   CASE WHEN k.AsksPrj AND k.Prj IS NULL THEN 'عدم وجود فعالیت ' END) AS DesError,
               left(coalesce(k.Prefix, '') || Main.Fun_DesRender(CASE WHEN k.Debit THEN t.ENDebtor ELSE t.ENCreditor END,
                                                                 k.Fields), 1000) AS Des,
               (k.Debit = (k.Amount > 0)) AS DebitSide, abs(k.Amount) AS Amount
          FROM kept k
          LEFT JOIN Tbl_Main_DesAccounting t ON t.Company = v_c AND t.RefSystem = 7 AND t.IndexItems = k.Item
         WHERE k.Amount <> 0)
    SELECT l.*, nullif(l.DesError, '') AS Errors FROM lined l;

    INSERT INTO Tbl_Ass_TempAccounting (Company, UserID, SessionKey, RNMoein, CodeMoein, AssetGroup, RNPersona, RNCompany,
                                        RNAccountBank, RNOther, RNFCellar, CodeFormal, RNCostCenter, CodeCostCenter,
                                        RNProject, CodeProject, RNGroupFormal, RNGroupCostFormal, RNGroupProjectFormal,
                                        Des, Debtor, Creditor, Error, DesError, RNDOCUMENT, IndexDocument)
    SELECT v_c, v_actor.UserID, v_session, r.RNMoein, r.CodeMoein, r.AssetGroup, r.Persona, r.CompanyD, r.Bank, r.Other, r.Cellar,
           (SELECT x.CodeFormal FROM View_Acc_ListFormal x WHERE x.Company = v_c
               AND x.RecNo = coalesce(r.Persona, r.CompanyD, r.Bank, r.Other, r.Cellar) ORDER BY x.StateFormal LIMIT 1),
           r.CC, (SELECT c.CodeCostCenter FROM Tbl_Acc_DefineCostCenter c WHERE c.Company = v_c AND c.RecNo = r.CC),
           r.Prj, (SELECT p.CodeProject FROM Tbl_Acc_DefineProject p WHERE p.Company = v_c AND p.RecNo = r.Prj),
           r.GroupFormal, r.CCGroup, r.PrjGroup, r.Des, r.Debtor, r.Creditor,
           CASE WHEN r.Errors IS NOT NULL THEN '*' END, r.Errors, r.RNDocument, r.Kind
      FROM (SELECT min(y.Ord) AS Ord, y.Kind, min(y.RNDocument) AS RNDocument, y.RNMoein, y.CodeMoein, y.AssetGroup,
                   y.Persona, y.CompanyD, y.Bank, y.Other, y.Cellar, y.GroupFormal, y.CC, y.CCGroup, y.Prj, y.PrjGroup,
                   y.Des, y.Errors, sum(CASE WHEN y.DebitSide THEN y.Amount ELSE 0 END) AS Debtor,
                   sum(CASE WHEN y.DebitSide THEN 0 ELSE y.Amount END) AS Creditor
              FROM pg_temp.Tmp_Ass_Ready y
             GROUP BY CASE WHEN p_merge THEN 0 ELSE y.Ord END, y.Kind, y.RNMoein, y.CodeMoein, y.AssetGroup, y.Persona,
                      y.CompanyD, y.Bank, y.Other, y.Cellar, y.GroupFormal, y.CC, y.CCGroup, y.Prj, y.PrjGroup, y.Des,
                      y.Errors, y.DebitSide) r
     ORDER BY r.Ord;

    RETURN QUERY SELECT coalesce(sum(t.Debtor), 0), coalesce(sum(t.Creditor), 0) FROM Tbl_Ass_TempAccounting t
                  WHERE t.Company = v_c AND t.UserID = v_actor.UserID AND t.SessionKey = v_session;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_BuildPosting(integer, integer[], integer[], boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_BuildPosting(integer, integer[], integer[], boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_BuildPosting IS
    'Builds the voucher lines of the chosen asset documents and months under the posting hold; the contract is in the file''s head. Called by the asset voucher window.';
