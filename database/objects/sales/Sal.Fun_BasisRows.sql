-- The basis rows a new document of a form in a process may take, with what is still open on each: the rows
-- of the documents of the form before it in the process (or of the process's start form), a sale form's
-- confirmed rows (no gifts) or a warehouse form's rows, dated up to the document's date, of the document's
-- party, not yet in the session's row buffer, with an open quantity (Sal.Fun_BasisOpen; a basis form that
-- serves once offers untouched rows only, and a process other than sale and return takes rows whole).
-- For the session's user and company, who may enter or change documents of the form and view those of the
-- basis form; no price for a user who may not see amounts.
-- p_filter (keys in any case, each optional): Date, Customer or CostCenter (the party), Cellar (rows of that
-- warehouse, a sale row that names none taking it, and services), Seller and Treaty (null or 0: documents without one), Basis (one basis
-- document's RecNo), RecNo (the document being changed: its own rows are not counted as taken).
DROP FUNCTION IF EXISTS Sal.Fun_BasisRows(integer, integer, jsonb, integer);
CREATE OR REPLACE FUNCTION Sal.Fun_BasisRows(p_process integer, p_form integer, p_filter jsonb DEFAULT '{}',
                                             p_company integer DEFAULT NULL)
RETURNS TABLE (IndexAdvert integer, RecNo integer, DRecNo integer, BasisNo varchar, DocumentDate varchar,
               RowNo integer, RefParty integer, CodeFormal varchar, NameFormal varchar, RNCellar integer,
               CodeCellar varchar, NameCellar varchar, SaleCenterCode varchar, KindOfService integer,
               RNObject integer, CodeObject varchar, NameObject varchar, RNScruple integer, NameScruple varchar,
               Quantity numeric, OpenQty numeric, Rate numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_f jsonb := (SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}')
                    FROM jsonb_each(coalesce(p_filter, '{}')) e);
    v_process Sal.Tbl_DefineProcess%ROWTYPE;
    v_priority integer;
    v_basis record;
    v_date varchar := v_f ->> 'date';
    v_party integer := coalesce(nullif(v_f ->> 'customer', '')::integer, nullif(v_f ->> 'costcenter', '')::integer);
    v_cost boolean := v_f ? 'costcenter';
    v_cellar integer := nullif(v_f ->> 'cellar', '')::integer;
    v_one integer := nullif(v_f ->> 'basis', '')::integer;
    v_except integer := coalesce(nullif(v_f ->> 'recno', '')::integer, 0);
    v_amounts boolean := Sal.Fun_ShowsSaleAmounts();
BEGIN
    PERFORM Sal.SP_RequireProcessRight(p_process, p_form, 'insert', 'edit');
    SELECT * INTO v_process FROM Sal.Tbl_DefineProcess p WHERE p.Company = v_actor.Company AND p.RecNo = p_process;
    SELECT s.Priority INTO v_priority FROM Sal.Tbl_ProcessForm s
     WHERE s.Company = v_actor.Company AND s.RefProcess = p_process AND s.RefForm = p_form;
    -- The basis form: the step before this one, else the process's start form.
    SELECT s.RefForm AS Form, s.RefProcess AS Process, f.IndexKind AS Kind, f.MultiUse INTO v_basis
      FROM Sal.Tbl_ProcessForm s JOIN Sal.Tbl_DefineForm f ON f.Company = s.Company AND f.RecNo = s.RefForm
     WHERE s.Company = v_actor.Company AND s.RefProcess = p_process AND s.Priority < v_priority
     ORDER BY s.Priority DESC, s.RecNo DESC LIMIT 1;
    IF NOT FOUND AND coalesce(v_process.RefStartForm, 0) <> 0 THEN
        SELECT f.RecNo AS Form, v_process.RefStartProcess AS Process, f.IndexKind AS Kind, f.MultiUse INTO v_basis
          FROM Sal.Tbl_DefineForm f WHERE f.Company = v_actor.Company AND f.RecNo = v_process.RefStartForm;
    END IF;
    IF v_basis.Kind IS NULL THEN
        RETURN;
    END IF;

    IF v_basis.Kind BETWEEN 3000 AND 3499 THEN
        IF NOT Sal.Fun_ProcessRight(v_basis.Process, v_basis.Form, 'view') THEN
            RETURN;
        END IF;
        RETURN QUERY
        SELECT v_basis.Kind, sh.RecNo, s.DRecNo, sh.FinalNo::varchar, sh.DocumentDate, s.Row,
               coalesce(sh.RefCustomer, sh.RefCostCenter), coalesce(cu.CustomerCode, cc.CodeCostCenter)::varchar,
               coalesce(lf.NameFormal, cc.NameCostCenter)::varchar, s.RNCellar, c.CodeCellar::varchar,
               c.NameCellar::varchar, ce.SaleCenterCode::varchar, s.KindOfService, s.RNObject,
               coalesce(o.CodeObject, sv.ServiceCode)::varchar, coalesce(o.NameObject, sv.ServiceName)::varchar,
               s.RNScruple, sc.NameScruple::varchar, b.Quantity, b.OpenQty, CASE WHEN v_amounts THEN s.Rate END
          FROM Sal.Tbl_HeadDocument sh
          JOIN Sal.Tbl_DetailDocument s ON s.Company = sh.Company AND s.RefRecNo = sh.RecNo
         CROSS JOIN LATERAL Sal.Fun_BasisOpen(sh.Company, v_basis.Kind, ARRAY[s.DRecNo], v_except,
                                             coalesce(v_process.IndexTypeProcess, 1) = 2) b
          LEFT JOIN Sal.Tbl_DefineCustomer cu ON cu.Company = sh.Company AND cu.RecNo = sh.RefCustomer
          LEFT JOIN View_Acc_ListFormal lf ON lf.Company = cu.Company AND lf.RecNo = cu.RefFormal
          LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = sh.Company AND cc.RecNo = sh.RefCostCenter
          LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = s.Company AND c.RecNo = s.RNCellar
          LEFT JOIN Sal.Tbl_DefineSaleCenter ce ON ce.Company = s.Company AND ce.RecNo = coalesce(s.DRefSaleCenter, sh.RefSaleCenter)
          LEFT JOIN Tbl_Clr_DefineObject o ON s.KindOfService = 1 AND o.Company = s.Company AND o.RecNo = s.RNObject
          LEFT JOIN Sal.Tbl_DefineService sv ON s.KindOfService = 2 AND sv.Company = s.Company AND sv.RecNo = s.RNObject
          LEFT JOIN Tbl_Clr_DefineScruple sc ON sc.Company = s.Company AND sc.RecNo = s.RNScruple
         WHERE sh.Company = v_actor.Company AND sh.IndexDocument = v_basis.Kind AND sh.RefForm = v_basis.Form
           AND (v_basis.Process IS NULL OR coalesce(sh.RefProcess, v_basis.Process) = v_basis.Process)
           AND s.DIndexStatus = 2 AND s.IsGift = 0
           AND (v_one IS NULL OR sh.RecNo = v_one)
           AND (v_date IS NULL OR sh.DocumentDate COLLATE "C" <= v_date COLLATE "C")
           AND (v_party IS NULL OR (CASE WHEN v_cost THEN sh.RefCostCenter ELSE sh.RefCustomer END) = v_party)
           AND (NOT v_f ? 'seller' OR coalesce(sh.RefSeller, 0) = coalesce(nullif(v_f ->> 'seller', '')::integer, 0))
           AND (NOT v_f ? 'treaty' OR coalesce(sh.RefTreaty, 0) = coalesce(nullif(v_f ->> 'treaty', '')::integer, 0))
           AND (v_cellar IS NULL OR s.KindOfService <> 1 OR coalesce(s.RNCellar, sh.RefCellar, v_cellar) = v_cellar)
           AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_TempExportation t
                            WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID
                              AND t.SessionPid = pg_backend_pid() AND t.RecNoAdvert = s.DRecNo
                              AND t.IndexAdvert = v_basis.Kind)
           AND b.OpenQty > 0
           AND (coalesce(v_basis.MultiUse, 0) = 1 OR b.TakenBySale = 0)
           AND (coalesce(v_process.IndexTypeProcess, 1) IN (1, 2) OR b.OpenQty = b.Quantity)
         ORDER BY sh.DocumentDate, sh.RecNo, s.Row, s.DRecNo;
    ELSE
        RETURN QUERY
        SELECT v_basis.Kind, wh.RecNo, w.DRecNo, wh.DocumentNo::varchar, wh.DocumentDate, w.Row,
               CASE WHEN v_cost THEN wh.RNCostCenter ELSE cu.RecNo END,
               coalesce(cu.CustomerCode, cc.CodeCostCenter)::varchar, coalesce(lf.NameFormal, cc.NameCostCenter)::varchar,
               coalesce(w.DRNCellar, wh.RNCellar), c.CodeCellar::varchar, c.NameCellar::varchar, NULL::varchar,
               coalesce(w.KindOfService, 1), w.RNObject, o.CodeObject::varchar, o.NameObject::varchar,
               coalesce(w.RNScruple, o.RNScruple), sc.NameScruple::varchar, b.Quantity, b.OpenQty, NULL::numeric
          FROM Tbl_Clr_HeadDocument wh
          JOIN Tbl_Clr_DetailDocument w ON w.Company = wh.Company AND w.RefRecNo = wh.RecNo
         CROSS JOIN LATERAL Sal.Fun_BasisOpen(wh.Company, v_basis.Kind, ARRAY[w.DRecNo], v_except,
                                             coalesce(v_process.IndexTypeProcess, 1) = 2) b
          LEFT JOIN Sal.Tbl_HeadDocument sd ON sd.Company = wh.Company AND sd.RecNo = wh.RefSale
          LEFT JOIN LATERAL (SELECT x.* FROM Sal.Tbl_DefineCustomer x
                              WHERE x.Company = wh.Company
                                AND (x.RefFormal = wh.RNFormal OR (wh.RNFormal IS NULL AND x.RecNo = sd.RefCustomer))
                              ORDER BY (x.RecNo = v_party) DESC, x.RecNo LIMIT 1) cu ON NOT v_cost
          LEFT JOIN View_Acc_ListFormal lf ON lf.Company = cu.Company AND lf.RecNo = cu.RefFormal
          LEFT JOIN Tbl_Acc_DefineCostCenter cc ON v_cost AND cc.Company = wh.Company AND cc.RecNo = wh.RNCostCenter
          LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = wh.Company AND c.RecNo = coalesce(w.DRNCellar, wh.RNCellar)
          LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = w.Company AND o.RecNo = w.RNObject
          LEFT JOIN Tbl_Clr_DefineScruple sc ON sc.Company = w.Company AND sc.RecNo = coalesce(w.RNScruple, o.RNScruple)
         WHERE wh.Company = v_actor.Company AND wh.IndexDocument = v_basis.Kind
           AND (v_one IS NULL OR wh.RecNo = v_one)
           AND (v_date IS NULL OR wh.DocumentDate COLLATE "C" <= v_date COLLATE "C")
           AND (v_party IS NULL OR (CASE WHEN v_cost THEN wh.RNCostCenter ELSE cu.RecNo END) = v_party)
           AND (v_cellar IS NULL OR coalesce(w.DRNCellar, wh.RNCellar) = v_cellar)
           AND (v_actor.UserID = 0 OR EXISTS (SELECT 1 FROM Clr.Fun_UserCellars('ViewDocument') u
                                               WHERE u.RecNo = coalesce(w.DRNCellar, wh.RNCellar)))
           AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_TempExportation t
                            WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID
                              AND t.SessionPid = pg_backend_pid() AND t.RecNoAdvert = w.DRecNo
                              AND t.IndexAdvert = v_basis.Kind)
           AND b.OpenQty > 0
           AND (coalesce(v_process.IndexTypeProcess, 1) IN (1, 2) OR b.OpenQty = b.Quantity)
         ORDER BY wh.DocumentDate, wh.RecNo, w.Row, w.DRecNo;
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_BasisRows(integer, integer, jsonb, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_BasisRows(integer, integer, jsonb, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_BasisRows IS
    'The basis rows a new sale document of a form and process may take, with their open quantities. Called by SaleBasis (sales/documents/Unit_Sal_BasisDocuments) and Sal.SP_BasisIntoBuffer.';
