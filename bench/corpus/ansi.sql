-- Standard SQL workload
SELECT d.name AS department, e.last_name, e.first_name, e.salary,
       AVG(e.salary) OVER (PARTITION BY d.id) AS dept_avg,
       RANK() OVER (PARTITION BY d.id ORDER BY e.salary DESC) AS salary_rank
FROM employees e
JOIN departments d ON d.id = e.department_id
WHERE e.hired_on BETWEEN DATE '2015-01-01' AND CURRENT_DATE
  AND e.status <> 'terminated'
  AND EXISTS (SELECT 1 FROM projects p WHERE p.lead_id = e.id AND p.budget > 1.5e5)
ORDER BY department, salary_rank
FETCH FIRST 20 ROWS ONLY;
INSERT INTO payroll (employee_id, period, gross, net)
SELECT id, '2024-05', salary / 12, salary / 12 * 0.72 FROM employees WHERE status = 'active';
UPDATE employees SET salary = salary * 1.03 WHERE performance >= 4 AND department_id IN (1, 2, 3);
CREATE VIEW senior_staff AS SELECT * FROM employees WHERE level >= 7 WITH CHECK OPTION;
SELECT CAST(amount AS DECIMAL(10, 2)), COALESCE(note, '') || ' (' || code || ')', "Mixed Case Col"
FROM ledger WHERE posted IS NOT DISTINCT FROM TRUE UNION ALL SELECT 0, '', NULL FROM ledger_archive;
