-- The status steps of sale documents (confirm, return from confirmation, void, return from void, close,
-- return from closing; database/objects/sales/Sal.SP_SetDocumentStatus.sql) and the stock that sale
-- documents hold in reserve, kept by delta like the stock on hand.

-- What the return from confirmation and the void look at in the later modules' tables: the settlements of a
-- sale document and the treasury rows issued for it (their modules give them the rest).
ALTER TABLE Sal.Tbl_ReceiptAndRefined ADD COLUMN IF NOT EXISTS RefSalDoc integer;
CREATE INDEX IF NOT EXISTS Tbl_ReceiptAndRefined_SalDoc ON Sal.Tbl_ReceiptAndRefined (Company, RefSalDoc);
ALTER TABLE Tbl_Exr_DetailDocument
    ADD COLUMN IF NOT EXISTS AdvertIndex integer,
    ADD COLUMN IF NOT EXISTS AdvertRecNo integer;

-- Stock held in reserve by sale documents: per warehouse (0: rows that name none) and item, the main-unit
-- quantity that reserving rows still hold (Sal.Fun_RowReservation), and what each row holds of it. Kept by
-- delta under the figure's row lock by the triggers of the sale rows, headers, processes and the warehouse
-- rows issued against sale rows (Sal.SP_KeepReservedStock); Sal.Fun_RecomputeReservedStock gives the same
-- from the documents.
CREATE TABLE IF NOT EXISTS Sal.Tbl_ReservedStock (
    Company integer NOT NULL,
    RNCellar integer NOT NULL,
    RNObject integer NOT NULL,
    Qty numeric(19,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, RNObject, RNCellar)
);
CREATE TABLE IF NOT EXISTS Sal.Tbl_ReservedStockRow (
    Company integer NOT NULL,
    DRecNo integer NOT NULL,
    RNCellar integer NOT NULL,
    RNObject integer NOT NULL,
    Qty numeric(19,4) NOT NULL,
    PRIMARY KEY (Company, DRecNo)
);
-- Users' roles read neither: what a user sees of reservations comes through the functions that hide the
-- warehouses the user may not see (Sal.Fun_RowStock, Clr.Fun_CardexReserved).
REVOKE ALL ON Sal.Tbl_ReservedStock, Sal.Tbl_ReservedStockRow FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('Sal', t, NULL, NULL, NULL, 'Company', true)
  FROM unnest(ARRAY['Tbl_ReservedStock', 'Tbl_ReservedStockRow']) t;
COMMENT ON TABLE Sal.Tbl_ReservedStock IS
    'Stock held in reserve by sale documents per warehouse (0: none named) and item, kept by delta by the sale documents'' triggers (Sal.SP_KeepReservedStock); not readable by users'' roles.';
COMMENT ON TABLE Sal.Tbl_ReservedStockRow IS
    'What each sale row holds of Sal.Tbl_ReservedStock, so that a change takes out what the row put in; written only by Sal.SP_KeepReservedStock, not readable by users'' roles.';

-- The reservations the documents hold now (as Sal.Fun_RowReservation works them out).
INSERT INTO Sal.Tbl_ReservedStockRow (Company, DRecNo, RNCellar, RNObject, Qty)
SELECT r.Company, r.DRecNo, r.RNCellar, r.RNObject, r.Qty
  FROM (SELECT d.Company, d.DRecNo, coalesce(d.RNCellar, 0) AS RNCellar, d.RNObject,
               greatest(coalesce(d.PriQty, 0)
                        - coalesce((SELECT sum(w.PriValue) FROM Tbl_Clr_DetailDocument w
                                     WHERE w.Company = d.Company AND w.RecNoAdvert = d.DRecNo
                                       AND w.IndexAdvert = h.IndexDocument), 0), 0) AS Qty
          FROM Sal.Tbl_DetailDocument d
          JOIN Sal.Tbl_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
          JOIN Sal.Tbl_DefineProcess p ON p.Company = h.Company AND p.RecNo = h.RefProcess AND p.RefFormRsv = h.RefForm
         WHERE d.RNObject IS NOT NULL AND coalesce(d.KindOfService, 1) = 1 AND h.Reserve = 1
           AND d.DIndexStatus < 3 AND d.DIndexStatus >= coalesce(p.ReserveStatus, 0)) r
 WHERE r.Qty <> 0
ON CONFLICT DO NOTHING;
INSERT INTO Sal.Tbl_ReservedStock (Company, RNCellar, RNObject, Qty)
SELECT r.Company, r.RNCellar, r.RNObject, sum(r.Qty) FROM Sal.Tbl_ReservedStockRow r
 GROUP BY r.Company, r.RNCellar, r.RNObject
ON CONFLICT DO NOTHING;

-- Rights of the status steps (3183 also voids and closes).
SELECT Main.SP_AddRights('[[3184, 3180, "تاييد اسناد", 5], [3113, 3180, "برگشت از ابطال اسناد", 5]]'::jsonb);
