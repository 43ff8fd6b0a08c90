-- The spread over a warehouse document's actual prices has rights of its own under its node in the
-- warehouse documents' tree: a purchase receipt's or a purchase invoice's spread needs both editing rights,
-- taking a receipt's spread back both deletion rights (Clr.SP_RequireSpreadRights). Whoever may price those
-- documents now keeps spreading over them.
SELECT Main.SP_AddRights('[[1228, 1053, "تسهيم", null],
                           [1249, 1228, "ويرايش", 4], [1250, 1228, "حذف", 4],
                           [1254, 1228, "ويرايش", 4], [1255, 1228, "حذف", 4]]'::jsonb);
INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex)
SELECT a.Company, a.UserID, s.RecNo
  FROM Tbl_Main_DefineAccessUser a
  JOIN Clr.Tbl_DocumentKindRights r ON r.PricingRight = a.StateIndex AND r.IndexDocument IN (1002, 1167)
 CROSS JOIN (VALUES (1228), (1249), (1250), (1254), (1255)) AS s(RecNo)
ON CONFLICT DO NOTHING;
