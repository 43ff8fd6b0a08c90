-- The person or company kinds (group 1 of the fixed lists) take the civil partnership, unless the database
-- has the kind's code already.
INSERT INTO Tbl_Main_Consts (Id, GroupId, ConstId, GroupTitle, Code, Title)
SELECT (SELECT coalesce(max(Id), 0) + 1 FROM Tbl_Main_Consts), 1, 8, 'نوع شخص/شرکت (دولتی)', '9', 'مشارکت مدنی'
 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Main_Consts WHERE GroupId = 1 AND Code = '9');
